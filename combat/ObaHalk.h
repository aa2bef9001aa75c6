#pragma once
// A villager of the camp: stands talking, begs or walks, and must not be harmed. The first
// touch of one of the player's weapons kills him as a ragdoll and fails the level.
#include <vector>

#include "engine/Component.h"
#include "engine/Reflection.h"

namespace eng {
class Body;
struct CapsuleCollider;
namespace anim {
class StateMachine;
}
}  // namespace eng

class test;

class ObaHalk : public eng::Component {
 public:
  eng::anim::StateMachine* ani = nullptr;
  // The villager walks; the villager begs.
  bool Emmi = false;
  bool Yalvar = false;
  // Every body of the villager's hierarchy, carried by the animation until he falls.
  std::vector<eng::Body*> Rigidbodys;
  // The body volume the weapons touch.
  eng::CapsuleCollider* capsule = nullptr;
  ::test* test = nullptr;

  void onCreate() override;
  void onTriggerEnter(eng::Collider& other) override;

  void HalkEtki();
  void Dead();

  bool struck() const { return struck_; }

  static void reflect(eng::TypeBuilder<ObaHalk>& t);

 private:
  bool struck_ = false;
};
