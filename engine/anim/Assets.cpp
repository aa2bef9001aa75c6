/*
 * Turns the JSON of a level's assets into animation clips and state machines, checking it on the
 * way. loadClip() and loadMachine() go through loadAsset(), which finds the JSON, runs the parser
 * and keeps the result in the load context's cache; a machine's states load their clips the same
 * way. The readers push keys and indices onto the context's path as they descend, so that a
 * failure names the exact place, and return false up the chain at the first one. After reading,
 * fitToLength() checks a clip's times as a whole, and link() works out a machine's bone, event and
 * transition tables.
 */
#include "engine/anim/Assets.h"

#include <algorithm>
#include <initializer_list>

#include "engine/Reflection.h"

namespace eng::anim {

namespace {

// Joins names for an error message: "idle" and "run" give "idle, run", and an empty list gives
// "none".
std::string listOf(const std::vector<std::string>& names) {
  std::string s;
  for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
  return s.empty() ? "none" : s;
}

// Fails at the first key outside the list, so a misspelt key is reported instead of ignored. The
// value must already be known to be an object, because asking an array's iterator for its key
// throws.
bool onlyKeys(const Json& j, std::initializer_list<const char*> allowed, LoadContext& ctx) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; })) continue;
    std::string list;
    for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
    // The unknown key goes on the path so that the message points at it, not at the object around
    // it.
    ctx.push(it.key());
    return ctx.fail("one of the keys " + list);
  }
  return true;
}

// Reads j[key] with `read` when present, at the path of that key.
template <class Read> bool optional(const Json& j, const char* key, LoadContext& ctx, Read&& read) {
  auto it = j.find(key);
  // A missing key is a success: the target keeps the value it had, which is how defaults work
  // throughout these readers.
  if (it == j.end()) return true;
  ctx.push(key);
  const bool ok = read(*it);
  // After a failure the key stays on the path. The callers only return false from there, so
  // nothing reads on with a path that is too long.
  if (ok) ctx.pop();
  return ok;
}

// Gives the vector codec the shape that readKeys() wants of its value reader: JSON, target,
// context, and false after a failure.
bool readVec3(const Json& j, Vec3& out, LoadContext& ctx) { return FieldCodec<Vec3>::load(out, j, ctx); }

// The number of elements picks the form: three are Euler angles, four a quaternion. Any other
// count, or an element that is not a number, fails for the whole rotation.
bool readRotation(const Json& j, Quat& out, LoadContext& ctx) {
  constexpr const char* kExpected = "a rotation: Euler degrees [pitch, yaw, roll] or a quaternion [x, y, z, w]";
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return ctx.fail(kExpected);
  float v[4] = {0, 0, 0, 0};
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return ctx.fail(kExpected);
    v[i] = j[i].get<float>();
  }
  if (j.size() == 3) {
    out = quatFromEuler(Vec3{v[0], v[1], v[2]});
    return true;
  }
  // The data has w last but the constructor takes it first: [0, 0, 0, 1] becomes Quat{1, 0, 0, 0},
  // no rotation.
  const Quat q{v[3], v[0], v[1], v[2]};
  // Normalising divides by the length, so a quaternion of almost zero length has to be refused
  // first. Others need not be exact: [0, 0, 0, 2] ends up the same as [0, 0, 0, 1].
  if (glm::length(q) < 1e-6f) return ctx.fail("a quaternion of non-zero length");
  out = glm::normalize(q);
  return true;
}

// Reads one channel's keys for any value type; readValue decides how the second element of a pair
// is understood. Times and values go into two lists that share an index, and latest is raised to
// the highest time met, across all the tracks and events of the clip.
template <class V, class ReadValue>
bool readKeys(const Json& j, Keys<V>& keys, float& latest, LoadContext& ctx, ReadValue&& readValue) {
  if (!j.is_array() || j.empty()) return ctx.fail("a list of keys [time, value]");
  for (std::size_t i = 0; i < j.size(); ++i) {
    ctx.push(i);
    const Json& k = j[i];
    if (!k.is_array() || k.size() != 2) return ctx.fail("a key [time, value]");
    ctx.push(std::size_t{0});
    if (!k[0].is_number() || k[0].get<float>() < 0.0f) return ctx.fail("a key time of 0 or more seconds");
    const float t = k[0].get<float>();
    // Times must rise strictly, so keys at 0, 0.5 and 0.5 fail at the third. keysWithin() relies
    // on this order when it looks at the last time alone.
    if (!keys.times.empty() && t <= keys.times.back())
      return ctx.fail("a key time after the previous key's (" + std::to_string(keys.times.back()) + ")");
    ctx.pop();
    ctx.push(std::size_t{1});
    V value{};
    if (!readValue(k[1], value, ctx)) return false;
    ctx.pop();
    // Both lists grow only once the time and the value have been accepted, so they keep the same
    // length.
    keys.times.push_back(t);
    keys.values.push_back(value);
    latest = std::max(latest, t);
    ctx.pop();
  }
  // Called once, when the key lists are complete; keys added afterwards would not have been seen
  // by it.
  keys.prepare();
  return true;
}

// Checking the last key is enough because the times rise. A channel without keys passes; it must
// be tested first, since back() on an empty list is undefined.
template <class V> bool keysWithin(const Keys<V>& keys, float length, const char* channel, LoadContext& ctx) {
  if (keys.empty() || keys.times.back() <= length) return true;
  ctx.push(channel);
  return ctx.fail("key times within the clip's length (" + std::to_string(length) + " s)");
}

// One track { "path", "position", "rotation", "scale" }; `latest` keeps the latest key time.
bool readTrack(const Json& t, const Clip& clip, Track& track, float& latest, LoadContext& ctx) {
  if (!t.is_object()) return ctx.fail("a track { \"path\", \"position\", \"rotation\", \"scale\" }");
  // Unknown keys are refused before anything is read, so a misspelt "rotation" cannot pass as a
  // track that simply lacks one.
  if (!onlyKeys(t, {"path", "position", "rotation", "scale"}, ctx)) return false;
  auto path = t.find("path");
  if (path == t.end()) return ctx.fail("a track with a \"path\" (\"\" for the object itself)");
  ctx.push("path");
  if (!FieldCodec<std::string>::load(track.path, *path, ctx)) return false;
  // Looks among the tracks already added to the clip; this one is added by readTracks() only after
  // it has been read, so it cannot collide with itself.
  if (clip.track(track.path) >= 0) return ctx.fail("a path no other track of this clip has");
  ctx.pop();
  const bool ok =
      optional(t, "position", ctx, [&](const Json& v) { return readKeys(v, track.position, latest, ctx, readVec3); }) &&
      optional(t, "rotation", ctx,
               [&](const Json& v) { return readKeys(v, track.rotation, latest, ctx, readRotation); }) &&
      optional(t, "scale", ctx, [&](const Json& v) { return readKeys(v, track.scale, latest, ctx, readVec3); });
  if (!ok) return false;
  // A present channel holds at least one key, so this catches a track that names a path and
  // animates nothing. link() can therefore count on each track having some channel.
  if (track.channels() == 0) return ctx.fail("a track with \"position\", \"rotation\" or \"scale\" keys");
  return true;
}

// Each track joins the clip before the next is read, which is what lets readTrack() notice a
// repeated path.
bool readTracks(const Json& list, Clip& clip, float& latest, LoadContext& ctx) {
  if (!list.is_array()) return ctx.fail("a list of tracks");
  for (std::size_t i = 0; i < list.size(); ++i) {
    ctx.push(i);
    Track track;
    if (!readTrack(list[i], clip, track, latest, ctx)) return false;
    clip.tracks.push_back(std::move(track));
    ctx.pop();
  }
  return true;
}

// One event { "time", "call" }; its origin is where the level data names it.
bool readEvent(const Json& e, ClipEvent& ev, LoadContext& ctx) {
  if (!e.is_object()) return ctx.fail("an event { \"time\", \"call\" }");
  if (!onlyKeys(e, {"time", "call"}, ctx)) return false;
  auto time = e.find("time");
  auto call = e.find("call");
  if (time == e.end() || call == e.end()) return ctx.fail("an event with a \"time\" and a \"call\"");
  ctx.push("time");
  if (!time->is_number() || time->get<float>() < 0.0f) return ctx.fail("an event time of 0 or more seconds");
  ev.time = time->get<float>();
  ctx.pop();
  ctx.push("call");
  if (!call->is_string() || call->get<std::string>().empty()) return ctx.fail("the name of an operation");
  ev.call = call->get<std::string>();
  // Taken while "call" is still on the path, so the origin points at the operation's name and not
  // at the event around it.
  ev.origin = Origin{ctx.file(), ctx.path()};
  ctx.pop();
  return true;
}

// Events keep the order of the data here, in any order of time; fitToLength() sorts them once the
// clip's length is known.
bool readEvents(const Json& list, Clip& clip, float& latest, LoadContext& ctx) {
  if (!list.is_array()) return ctx.fail("a list of events { \"time\", \"call\" }");
  for (std::size_t i = 0; i < list.size(); ++i) {
    ctx.push(i);
    ClipEvent ev;
    if (!readEvent(list[i], ev, ctx)) return false;
    latest = std::max(latest, ev.time);
    clip.events.push_back(std::move(ev));
    ctx.pop();
  }
  return true;
}

// Every key and event within the clip's length; a looping clip's event at its very end runs
// at its start. The events end up in time order.
bool fitToLength(Clip& clip, LoadContext& ctx) {
  // Waits until tracks and events are read, because the length may have been derived from them. A
  // derived length is the latest time itself, so these checks can fail only for a length given in
  // the data.
  for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
    ctx.push("tracks");
    ctx.push(i);
    const Track& t = clip.tracks[i];
    if (!keysWithin(t.position, clip.length, "position", ctx) ||
        !keysWithin(t.rotation, clip.length, "rotation", ctx) || !keysWithin(t.scale, clip.length, "scale", ctx))
      return false;
    ctx.pop();
    ctx.pop();
  }
  // Runs before the sort, so the index in a failure is still the event's place in the data.
  for (std::size_t i = 0; i < clip.events.size(); ++i) {
    ClipEvent& e = clip.events[i];
    if (e.time > clip.length) {
      ctx.push("events");
      ctx.push(i);
      ctx.push("time");
      return ctx.fail("an event time within the clip's length (" + std::to_string(clip.length) + " s)");
    }
    // In a looping clip of 2 seconds an event at 2 moves to 0; in one that does not loop it stays
    // at 2.
    if (clip.loop && e.time >= clip.length) e.time = 0.0f;
  }
  // Stable, so events with equal times keep the order of the data, including those just moved to
  // 0.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  return true;
}

bool parseClip(const Json& j, Clip& clip, LoadContext& ctx) {
  if (!j.is_object()) return ctx.fail("a clip { \"length\", \"loop\", \"tracks\", \"events\" }");
  if (!onlyKeys(j, {"length", "loop", "tracks", "events"}, ctx)) return false;
  // Collected across tracks and events in case no length is given.
  float latest = 0.0f;
  bool hasLength = false;
  if (!optional(j, "length", ctx, [&](const Json& v) {
        // Set before the value is checked: a bad length is an error, never a reason to fall back
        // on the derived one.
        hasLength = true;
        if (!v.is_number() || v.get<float>() <= 0.0f) return ctx.fail("a clip length above 0 seconds");
        clip.length = v.get<float>();
        return true;
      }))
    return false;
  if (!optional(j, "loop", ctx, [&](const Json& v) { return FieldCodec<bool>::load(clip.loop, v, ctx); })) return false;
  if (!optional(j, "tracks", ctx, [&](const Json& v) { return readTracks(v, clip, latest, ctx); })) return false;
  if (!optional(j, "events", ctx, [&](const Json& v) { return readEvents(v, clip, latest, ctx); })) return false;
  // With keys up to 1.5 seconds and an event at 2, the length becomes 2; if the clip loops, that
  // event then moves to 0. When everything sits at time 0 there is nothing to derive a length
  // from, so the data must give one.
  if (!hasLength) {
    // Without a length, the clip lasts until its latest key or event.
    if (latest <= 0.0f) return ctx.fail("a clip with a \"length\" (or keys after time 0)");
    clip.length = latest;
  }
  return fitToLength(clip, ctx);
}

// Accepts a short form, "name": "int", and a long one, "name": { "type": "int", "default": 3 }.
// Both end up as a type to read and an optional starting value, which the rest of the loop treats
// alike.
bool readParameters(const Json& j, Machine& m, LoadContext& ctx) {
  if (!j.is_object())
    return ctx.fail("an object of parameters { \"name\": \"bool\" | \"int\" | \"float\" | \"trigger\" }");
  for (auto it = j.begin(); it != j.end(); ++it) {
    ctx.push(it.key());
    Parameter p;
    p.name = it.key();
    const Json* type = &it.value();
    const Json* initial = nullptr;
    if (it->is_object()) {
      if (!onlyKeys(*it, {"type", "default"}, ctx)) return false;
      auto t = it->find("type");
      if (t == it->end()) return ctx.fail("a parameter with a \"type\"");
      type = &*t;
      if (auto d = it->find("default"); d != it->end()) initial = &*d;
    }
    // A type that is not text becomes an empty string, matches no kind and fails with the same
    // message as an unknown word.
    const std::string kind = type->is_string() ? type->get<std::string>() : "";
    if (kind == "bool") p.kind = ParamKind::Bool;
    else if (kind == "int") p.kind = ParamKind::Int;
    else if (kind == "float") p.kind = ParamKind::Float;
    else if (kind == "trigger") p.kind = ParamKind::Trigger;
    else return ctx.fail("a parameter type: \"bool\", \"int\", \"float\" or \"trigger\"");
    // The default is read only now because the kind decides which member of the initial value it
    // goes into, and so which JSON type is accepted.
    if (initial) {
      ctx.push("default");
      bool ok = false;
      switch (p.kind) {
        case ParamKind::Bool: ok = FieldCodec<bool>::load(p.initial.b, *initial, ctx); break;
        case ParamKind::Int: ok = FieldCodec<int>::load(p.initial.i, *initial, ctx); break;
        case ParamKind::Float: ok = FieldCodec<float>::load(p.initial.f, *initial, ctx); break;
        case ParamKind::Trigger: ok = ctx.fail("no default for a trigger (it starts unset)"); break;
      }
      if (!ok) return false;
      ctx.pop();
    }
    m.parameters.push_back(std::move(p));
    ctx.pop();
  }
  return true;
}

std::vector<std::string> parameterNames(const Machine& m) {
  std::vector<std::string> names;
  for (const auto& p : m.parameters) names.push_back(p.name);
  return names;
}

std::vector<std::string> stateNames(const Machine& m) {
  std::vector<std::string> names;
  for (const auto& s : m.states) names.push_back(s.name);
  return names;
}

// Reports an unknown name itself, listing the known ones, and returns a negative index; callers
// need only return false. It finds nothing until readParameters() has run.
int knownParameter(const Machine& m, const std::string& name, LoadContext& ctx) {
  const int p = m.parameter(name);
  if (p < 0)
    ctx.fail("a parameter of this state machine (\"" + name + "\" is none of: " + listOf(parameterNames(m)) + ")");
  return p;
}

// Text is the short form for bools and triggers: "jump" or "!jump". Numbers need the object form,
// such as { "param": "speed", "op": ">", "value": 2 }. Either way the name is resolved to an index
// into the machine's parameters.
bool readCondition(const Json& j, const Machine& m, Condition& c, LoadContext& ctx) {
  if (j.is_string()) {
    std::string name = j.get<std::string>();
    const bool negated = !name.empty() && name[0] == '!';
    // The mark is removed before the lookup, so "!jump" is searched for as "jump" and error
    // messages show the bare name.
    if (negated) name.erase(0, 1);
    if ((c.param = knownParameter(m, name, ctx)) < 0) return false;
    const ParamKind kind = m.parameters[static_cast<std::size_t>(c.param)].kind;
    if (kind == ParamKind::Bool) {
      c.op = negated ? CondOp::IsFalse : CondOp::IsTrue;
      return true;
    }
    if (kind == ParamKind::Trigger) {
      // "!name" of a trigger holds while it is unset, and never consumes it.
      c.op = negated ? CondOp::IsFalse : CondOp::TriggerSet;
      return true;
    }
    return ctx.fail(std::string(negated ? "\"!name\" of a bool or trigger parameter" : "a bool or trigger parameter") +
                    " (\"" + name + "\" is " + std::string(toString(kind)) +
                    ": write { \"param\", \"op\", \"value\" })");
  }
  if (!j.is_object()) return ctx.fail("a condition: \"name\", \"!name\" or { \"param\", \"op\", \"value\" }");
  if (!onlyKeys(j, {"param", "op", "value"}, ctx)) return false;
  auto param = j.find("param");
  if (param == j.end() || !param->is_string()) return ctx.fail("a condition with a \"param\" name");
  ctx.push("param");
  if ((c.param = knownParameter(m, param->get<std::string>(), ctx)) < 0) return false;
  ctx.pop();
  const Parameter& p = m.parameters[static_cast<std::size_t>(c.param)];
  auto op = j.find("op");
  // A missing operator becomes empty text, which suits bools and triggers; one that is not text
  // becomes "?", which no branch below accepts. So a number with no operator fails, while a bool
  // with none means "is true".
  const std::string o = op == j.end() ? "" : op->is_string() ? op->get<std::string>() : "?";
  const bool numeric = p.kind == ParamKind::Int || p.kind == ParamKind::Float;
  ctx.push("op");
  if (p.kind == ParamKind::Bool && (o.empty() || o == "true" || o == "false")) {
    c.op = o == "false" ? CondOp::IsFalse : CondOp::IsTrue;
  } else if (p.kind == ParamKind::Trigger && (o.empty() || o == "set")) {
    c.op = CondOp::TriggerSet;
  } else if (numeric && o == ">") {
    c.op = CondOp::Greater;
  } else if (numeric && o == "<") {
    c.op = CondOp::Less;
  } else if (numeric && o == "==") {
    c.op = CondOp::Equals;
  } else if (numeric && o == "!=") {
    c.op = CondOp::NotEquals;
  } else {
    const char* ops = p.kind == ParamKind::Bool      ? "\"true\" or \"false\""
                      : p.kind == ParamKind::Trigger ? "\"set\""
                                                     : "\">\", \"<\", \"==\" or \"!=\"";
    return ctx.fail(std::string("an operator for the ") + std::string(toString(p.kind)) + " \"" + p.name +
                    "\": " + ops);
  }
  ctx.pop();
  auto value = j.find("value");
  // A value beside a bool or trigger is refused rather than ignored, so { "op": "true", "value":
  // false } cannot mislead its writer.
  if (!numeric) {
    if (value != j.end()) {
      ctx.push("value");
      return ctx.fail("no value (the operator says it all for a " + std::string(toString(p.kind)) + ")");
    }
    return true;
  }
  if (value == j.end()) return ctx.fail("a \"value\" to compare \"" + p.name + "\" with");
  ctx.push("value");
  // The operand is stored in the member matching the parameter's kind, and whoever compares it
  // must pick the member by that kind too.
  const bool ok = p.kind == ParamKind::Int ? FieldCodec<int>::load(c.operand.i, *value, ctx)
                                           : FieldCodec<float>::load(c.operand.f, *value, ctx);
  if (ok) ctx.pop();
  return ok;
}

// Returns a state's index, -1 for "*" where that is allowed, or -2 after reporting a failure. Two
// negative results are needed because "any state" is a valid answer.
int knownState(const Machine& m, const Json& j, bool allowAny, LoadContext& ctx) {
  if (j.is_string()) {
    const std::string name = j.get<std::string>();
    if (allowAny && name == "*") return -1;
    if (const int s = m.state(name); s >= 0) return s;
    ctx.fail(std::string("a state of this state machine") + (allowAny ? " or \"*\"" : "") + " (\"" + name +
             "\" is none of: " + listOf(stateNames(m)) + ")");
    return -2;
  }
  ctx.fail("a state name");
  return -2;
}

bool readTransition(const Json& j, Machine& m, Transition& t, LoadContext& ctx) {
  if (!j.is_object()) return ctx.fail("a transition { \"from\", \"to\", \"when\", \"exitTime\", \"blend\" }");
  if (!onlyKeys(j, {"from", "to", "when", "exitTime", "blend"}, ctx)) return false;
  auto from = j.find("from");
  auto to = j.find("to");
  if (from == j.end() || to == j.end()) return ctx.fail("a transition with \"from\" (a state or \"*\") and \"to\"");
  ctx.push("from");
  // Only -2 is a failure here, as -1 stands for any state. The target below may not be "*", so
  // there any negative result fails.
  if ((t.from = knownState(m, *from, true, ctx)) < -1) return false;
  ctx.pop();
  ctx.push("to");
  if ((t.to = knownState(m, *to, false, ctx)) < 0) return false;
  ctx.pop();
  // Without "when" the list of conditions stays empty, and without "exitTime" or "blend" the
  // transition keeps its own defaults. Conditions stay in the order of the data.
  return optional(j, "when", ctx,
                  [&](const Json& list) {
                    if (!list.is_array()) return ctx.fail("a list of conditions");
                    for (std::size_t i = 0; i < list.size(); ++i) {
                      ctx.push(i);
                      Condition c;
                      if (!readCondition(list[i], m, c, ctx)) return false;
                      t.conditions.push_back(c);
                      ctx.pop();
                    }
                    return true;
                  }) &&
         optional(j, "exitTime", ctx,
                  [&](const Json& v) {
                    if (!v.is_number() || v.get<float>() < 0.0f) return ctx.fail("a normalized exit time of 0 or more");
                    t.exitTime = v.get<float>();
                    return true;
                  }) &&
         optional(j, "blend", ctx, [&](const Json& v) {
           if (!v.is_number() || v.get<float>() < 0.0f) return ctx.fail("a blend time of 0 or more seconds");
           t.blend = v.get<float>();
           return true;
         });
}

// Reads one state into s. It relies on the parameters having been read, for "speedParameter", and
// on earlier states being in the machine already, for the check on names.
bool readState(const Json& j, Machine& m, State& s, LoadContext& ctx) {
  if (!j.is_object()) return ctx.fail("a state { \"name\", \"clip\", \"speed\", \"speedParameter\" }");
  if (!onlyKeys(j, {"name", "clip", "speed", "speedParameter"}, ctx)) return false;
  auto name = j.find("name");
  if (name == j.end() || !name->is_string() || name->get<std::string>().empty()) {
    ctx.push("name");
    return ctx.fail("a non-empty state name");
  }
  s.name = name->get<std::string>();
  // The new state is not in the machine yet, so a match here is always an earlier one. Names must
  // be unique because transitions and the default find states by name.
  if (m.state(s.name) >= 0) {
    ctx.push("name");
    return ctx.fail("a state name not used twice");
  }
  return optional(j, "clip", ctx,
                  [&](const Json& v) {
                    if (!v.is_string()) return ctx.fail("the name of a clip in the level's assets");
                    // States naming the same clip share one object through the cache. Null means
                    // the loading has already reported its failure.
                    s.clip = loadClip(v.get<std::string>(), ctx);
                    return s.clip != nullptr;
                  }) &&
         optional(j, "speed", ctx, [&](const Json& v) { return FieldCodec<float>::load(s.speed, v, ctx); }) &&
         optional(j, "speedParameter", ctx, [&](const Json& v) {
           if (!v.is_string()) return ctx.fail("the name of a float parameter");
           if ((s.speedParam = knownParameter(m, v.get<std::string>(), ctx)) < 0) return false;
           // The name exists at this point but may belong to another kind; only a float parameter
           // is accepted for the speed.
           if (m.parameters[static_cast<std::size_t>(s.speedParam)].kind != ParamKind::Float)
             return ctx.fail("a float parameter (\"" + v.get<std::string>() + "\" is not one)");
           return true;
         });
}

// Bones, root and event names, from the states' clips.
void link(Machine& m) {
  // The first pass gives each track path one bone number for the whole machine and collects the
  // channels that any state's clip drives on it. The second pass needs these sets complete, so the
  // two cannot be merged.
  for (State& s : m.states) {
    if (!s.clip) continue;
    for (const Track& t : s.clip->tracks) {
      auto it = std::find(m.bones.begin(), m.bones.end(), t.path);
      // Taken before the push, which invalidates the iterator. For a new path the search ends at
      // the end, so with two bones known the result is 2, the very index the new bone then gets.
      const int b = static_cast<int>(it - m.bones.begin());
      if (it == m.bones.end()) {
        m.bones.push_back(t.path);
        m.boneChannels.push_back(0);
      }
      m.boneChannels[static_cast<std::size_t>(b)] |= t.channels();
      // Runs parallel to the clip's tracks. It is kept in the state because the clip is shared and
      // const, while bone numbers belong to this machine.
      s.trackBone.push_back(b);
    }
    if (!m.root.empty()) s.rootTrack = s.clip->track(m.root);
    // Clip events were sorted when the clip was loaded, so the event numbers stored in the state
    // follow that time order.
    collectEvents(*s.clip, m.eventNames, m.eventOrigins, &s.eventName);
  }
  for (State& s : m.states) {
    // Finds the bones for which this state lacks a channel that another state drives. If one clip
    // moves "arm" and another only rotates it, "arm" is listed for both states; a state without a
    // clip lists all bones.
    std::vector<std::uint8_t> carried(m.bones.size(), 0);
    if (s.clip)
      for (std::size_t i = 0; i < s.clip->tracks.size(); ++i)
        carried[static_cast<std::size_t>(s.trackBone[i])] |= s.clip->tracks[i].channels();
    for (std::size_t b = 0; b < m.bones.size(); ++b)
      if ((carried[b] & m.boneChannels[b]) != m.boneChannels[b]) s.restBones.push_back(static_cast<int>(b));
  }
  if (!m.root.empty()) {
    auto it = std::find(m.bones.begin(), m.bones.end(), m.root);
    // Found only when some state's clip has a track for the root's path; otherwise the root bone
    // keeps its initial value.
    if (it != m.bones.end()) m.rootBone = static_cast<int>(it - m.bones.begin());
  }
  // Lists, for each state, the transitions that can leave it: those from "*" first, then its own,
  // each group in the order of the data. With run→idle as transition 0 and *→hit as 1, run gets
  // [1, 0], idle gets [1] and hit gets nothing. A "*" transition never leads a state back to
  // itself, but one that names the state as its "from" may.
  m.outgoing.assign(m.states.size(), {});
  for (std::size_t s = 0; s < m.states.size(); ++s) {
    for (std::size_t t = 0; t < m.transitions.size(); ++t)
      if (m.transitions[t].from == -1 && m.transitions[t].to != static_cast<int>(s))
        m.outgoing[s].push_back(static_cast<int>(t));
    for (std::size_t t = 0; t < m.transitions.size(); ++t)
      if (m.transitions[t].from == static_cast<int>(s)) m.outgoing[s].push_back(static_cast<int>(t));
  }
}

// The order of reading matters, not the order in the JSON: parameters before states and
// transitions, which name them; states before the default and the transitions; link() last, as it
// needs the root and everything else.
bool parseMachine(const Json& j, Machine& m, LoadContext& ctx) {
  if (!j.is_object()) return ctx.fail("a state machine { \"parameters\", \"states\", \"transitions\" }");
  if (!onlyKeys(j, {"parameters", "states", "default", "root", "transitions"}, ctx)) return false;
  if (!optional(j, "parameters", ctx, [&](const Json& v) { return readParameters(v, m, ctx); })) return false;
  auto states = j.find("states");
  if (states == j.end()) return ctx.fail("a state machine with \"states\"");
  ctx.push("states");
  // At least one state is required, so a machine that has loaded is never empty.
  if (!states->is_array() || states->empty()) return ctx.fail("a non-empty list of states");
  for (std::size_t i = 0; i < states->size(); ++i) {
    ctx.push(i);
    State s;
    if (!readState((*states)[i], m, s, ctx)) return false;
    m.states.push_back(std::move(s));
    ctx.pop();
  }
  ctx.pop();
  const bool ok =
      optional(j, "default", ctx,
               [&](const Json& v) {
                 // Stored even when the lookup fails; the line below then turns the negative index
                 // into a failed load.
                 m.defaultState = knownState(m, v, false, ctx);
                 return m.defaultState >= 0;
               }) &&
      optional(j, "root", ctx, [&](const Json& v) { return FieldCodec<std::string>::load(m.root, v, ctx); }) &&
      optional(j, "transitions", ctx, [&](const Json& list) {
        if (!list.is_array()) return ctx.fail("a list of transitions");
        for (std::size_t i = 0; i < list.size(); ++i) {
          ctx.push(i);
          Transition t;
          if (!readTransition(list[i], m, t, ctx)) return false;
          m.transitions.push_back(std::move(t));
          ctx.pop();
        }
        return true;
      });
  if (!ok) return false;
  link(m);
  return true;
}

// Parses asset `name` with `parse` once per load, sharing the result through the context's cache.
template <class T, class Parse> std::shared_ptr<const T> loadAsset(std::string_view name, LoadContext& ctx,
                                                                   const char* what, const char* prefix,
                                                                   Parse&& parse) {
  // The prefix keeps a clip and a machine of one name apart, and also ensures that the cast from
  // void below meets the type that was stored. Parsing a machine caches its clips too, so this
  // reference must stay valid while entries are added.
  std::shared_ptr<void>& slot = ctx.cache(prefix + std::string(name));
  if (slot) return std::static_pointer_cast<T>(slot);
  const Json* json = ctx.asset(name);
  if (!json) {
    ctx.fail(std::string(what) + " in the level's assets (\"" + std::string(name) + "\" is not an asset)");
    return nullptr;
  }
  auto parsed = std::make_shared<T>();
  const bool entered = ctx.enterAsset(name);
  const bool ok = parse(*json, *parsed, ctx);
  // Leaves before the result is looked at, so a failed parse leaves the asset as well, and only if
  // it was entered.
  if (entered) ctx.leave();
  if (!ok) return nullptr;
  // Filled only on success. A failed asset leaves the slot empty, so a later request parses it
  // again and reports again instead of getting a half-read object.
  slot = parsed;
  return parsed;
}

}  // namespace

std::shared_ptr<const Clip> loadClip(std::string_view name, LoadContext& ctx) {
  return loadAsset<Clip>(name, ctx, "a clip", "anim.clip:", parseClip);
}

std::shared_ptr<const Machine> loadMachine(std::string_view name, LoadContext& ctx) {
  return loadAsset<Machine>(name, ctx, "a state machine", "anim.machine:", parseMachine);
}

// Adds the clip's operation names to a list without repeats; origins runs parallel to it and keeps
// the first place that named each one. indexOfEvent, which may be null, gets one number per event:
// with no names yet, events step, land, step give names [step, land] and numbers 0, 1, 0.
void collectEvents(const Clip& clip, std::vector<std::string>& names, std::vector<Origin>& origins,
                   std::vector<int>* indexOfEvent) {
  for (const ClipEvent& e : clip.events) {
    auto it = std::find(names.begin(), names.end(), e.call);
    const int n = static_cast<int>(it - names.begin());
    if (it == names.end()) {
      names.push_back(e.call);
      origins.push_back(e.origin);
    }
    if (indexOfEvent) indexOfEvent->push_back(n);
  }
}

}  // namespace eng::anim
