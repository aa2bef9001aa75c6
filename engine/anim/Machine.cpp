/*
 * Evaluates transition conditions and finds parameters and states by name. The lookups are linear
 * scans that return the first match.
 */
#include "engine/anim/Machine.h"

namespace eng::anim {

std::string_view toString(ParamKind kind) {
  switch (kind) {
    case ParamKind::Bool: return "bool";
    case ParamKind::Int: return "int";
    case ParamKind::Float: return "float";
    case ParamKind::Trigger: return "trigger";
  }
  return "?";
}

// The operator picks the member read: the truth operators look only at `b`, the comparisons at `i`
// or `f` depending on the parameter's kind. Greater and Less are strict, so 3 is not Greater than
// 3.
bool Condition::holds(const Parameter& p, const ParamValue& v) const {
  switch (op) {
    case CondOp::IsTrue:
    case CondOp::TriggerSet: return v.b;
    case CondOp::IsFalse: return !v.b;
    default: break;
  }
  // Integers are compared as integers, because their value and operand live in `i` while `f` stays
  // unused.
  if (p.kind == ParamKind::Int) {
    switch (op) {
      case CondOp::Greater: return v.i > operand.i;
      case CondOp::Less: return v.i < operand.i;
      case CondOp::Equals: return v.i == operand.i;
      case CondOp::NotEquals: return v.i != operand.i;
      default: return false;
    }
  }
  switch (op) {
    case CondOp::Greater: return v.f > operand.f;
    case CondOp::Less: return v.f < operand.f;
    case CondOp::Equals: return v.f == operand.f;
    case CondOp::NotEquals: return v.f != operand.f;
    default: return false;
  }
}

int Machine::parameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

int Machine::state(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace eng::anim
