#include "flow/Blackboard.h"

#include <array>
#include <vector>

#include "combat/BotClass.h"
#include "combat/WeaponClass.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/physics/Body.h"
#include "engine/ui/Button.h"
#include "flow/loadlevel.h"
#include "flow/musicsingleton.h"
#include "flow/test.h"
#include "player/Control.h"
#include "player/Hipsmizrakalma.h"
#include "player/JoystickPlayerExample.h"
#include "player/LookAtWeapon.h"
#include "player/mycamera.h"
#include "shop/Market.h"

namespace blackboard {
namespace {

bool in(const eng::Scene& s, const eng::Component* c) { return c && &c->scene() == &s; }
bool in(const eng::Scene& s, const eng::GameObject* go) { return go && &go->scene() == &s; }
bool in(const eng::Scene& s, const eng::Transform* t) { return t && &t->gameObject().scene() == &s; }

// One static: its name and rules, how to reset it, and (for a handle) whether it points into a scene.
// A SceneEnd static without `into` is state of whatever scene is running: any scene end clears it.
struct Slot {
  Entry entry;
  void (*reset)();
  bool (*into)(const eng::Scene&) = nullptr;
};

using JPE = JoystickPlayerExample;

const std::array kSlots = {
    // The fights and dialogs of one level never carry over into the next.
    Slot{{"Control::cine", LevelStart}, [] { Control::cine = false; }},
    Slot{{"Control::Controlonceevent", LevelStart | Leave}, [] { Control::Controlonceevent = false; }},
    Slot{{"WeaponClass::controlrefevent", LevelStart | Leave}, [] { WeaponClass::controlrefevent = false; }},
    Slot{{"JoystickPlayerExample::gamedialogjoys", LevelStart}, [] { JPE::gamedialogjoys = false; }},
    // A failed quest belongs to the scene it failed in: carried on, it would turn the next level's
    // end into a failure.
    Slot{{"test::NonSucess", LevelStart}, [] { test::NonSucess = false; }},
    // The reach list ends with the reach volume that fills it.
    Slot{{"LookAtWeapon::CurrentEnemyList", Leave | OwnerGone}, [] { LookAtWeapon::CurrentEnemyList.clear(); }},
    Slot{{"LookAtWeapon::icinde", Leave | OwnerGone}, [] { LookAtWeapon::icinde = false; }},
    // Handles into a scene, published by its components.
    Slot{{"JoystickPlayerExample::Anacanvas_MZ", SceneEnd},
         [] { JPE::Anacanvas_MZ = nullptr; },
         [](const eng::Scene& s) { return in(s, JPE::Anacanvas_MZ); }},
    Slot{{"JoystickPlayerExample::staticCamera", SceneEnd},
         [] { JPE::staticCamera = nullptr; },
         [](const eng::Scene& s) { return in(s, JPE::staticCamera); }},
    Slot{{"JoystickPlayerExample::MZBloodSound", SceneEnd},
         [] { JPE::MZBloodSound = nullptr; },
         [](const eng::Scene& s) { return in(s, JPE::MZBloodSound); }},
    // A spear in flight cannot fly on into another scene.
    Slot{{"JoystickPlayerExample::CurrentRig", SceneEnd}, [] { JPE::CurrentRig = nullptr; }},
    Slot{{"JoystickPlayerExample::j_fuck2", SceneEnd}, [] { JPE::j_fuck2 = false; }},
    // A spear kill's presentation runs in the scene it began in: its routine ends with that scene,
    // and what it left standing must neither circle the next scene's camera nor settle a kill there.
    Slot{{"Hipsmizrakalma::GiveUp", LevelStart | SceneEnd}, [] { Hipsmizrakalma::GiveUp = false; }},
    Slot{{"Hipsmizrakalma::Fuck", LevelStart | SceneEnd}, [] { Hipsmizrakalma::Fuck = false; }},
    Slot{{"BotClass::ensonokunan", LevelStart | SceneEnd}, [] { BotClass::ensonokunan = false; }},
    Slot{{"WeaponClass::bot1", SceneEnd},
         [] { WeaponClass::bot1 = nullptr; },
         [](const eng::Scene& s) { return in(s, WeaponClass::bot1); }},
    Slot{{"WeaponClass::RotatorST", SceneEnd},
         [] { WeaponClass::RotatorST = nullptr; },
         [](const eng::Scene& s) { return in(s, WeaponClass::RotatorST); }},
    Slot{{"WeaponClass::Look", SceneEnd},
         [] { WeaponClass::Look = nullptr; },
         [](const eng::Scene& s) { return in(s, WeaponClass::Look); }},
    Slot{{"Market::insterectable", SceneEnd},
         [] { Market::insterectable = nullptr; },
         [](const eng::Scene& s) { return in(s, Market::insterectable); }},
    // Carried across loads: each level's own components set them again where they need to.
    Slot{{"JoystickPlayerExample::Id", Carried}, [] { JPE::Id = 0; }},
    Slot{{"JoystickPlayerExample::isFire", Carried}, [] { JPE::isFire = false; }},
    Slot{{"JoystickPlayerExample::randomhit", Carried}, [] { JPE::randomhit = 0; }},

    Slot{{"BotClass::ListCountCont", Carried}, [] { BotClass::ListCountCont = 0; }},
    Slot{{"Market::Mz_sayi", Carried}, [] { Market::Mz_sayi = 0; }},
    Slot{{"Market::mesafeC", Carried}, [] { Market::mesafeC = false; }},
    Slot{{"Market::elspawnmz", Carried}, [] { Market::elspawnmz = false; }},
    Slot{{"test::MaxEnemy", Carried}, [] { test::MaxEnemy = 0; }},
    Slot{{"loadlevel::stindex", Carried}, [] { loadlevel::stindex = 0; }},
    // The music player is kept alive across every load: it goes only with the run.
    Slot{{"musicsingleton::instance", OwnerGone}, [] { musicsingleton::instance = nullptr; }},
};

const std::vector<Entry> kEntries = [] {
  std::vector<Entry> e;
  for (const Slot& s : kSlots) e.push_back(s.entry);
  return e;
}();

void resetWhere(Rule rule) {
  for (const Slot& s : kSlots)
    if (s.entry.rules & rule) s.reset();
}

// Ends with its scene: applies the end-of-scene rule while the scene's objects are still there.
class SceneEndRule : public eng::SceneModule {
 public:
  explicit SceneEndRule(eng::Scene& scene) : scene_(scene) {}
  void sceneEnding() override { blackboard::sceneEnding(scene_); }

 private:
  eng::Scene& scene_;
};

}  // namespace

std::span<const Entry> entries() { return kEntries; }

void levelStarted() { resetWhere(LevelStart); }

void leaving() { resetWhere(Leave); }

void sceneEnding(const eng::Scene& scene) {
  for (const Slot& s : kSlots)
    if ((s.entry.rules & SceneEnd) && (!s.into || s.into(scene))) s.reset();
}

void ownerGone(std::string_view owner) {
  for (const Slot& s : kSlots) {
    const std::string_view name = s.entry.name;
    if ((s.entry.rules & OwnerGone) && name.size() > owner.size() + 2 && name.substr(0, owner.size()) == owner &&
        name.substr(owner.size(), 2) == "::")
      s.reset();
  }
}

void resetAll() {
  for (const Slot& s : kSlots) s.reset();
}

void install(eng::Engine& engine) {
  engine.addSceneModule([](eng::Scene& scene) { scene.module<SceneEndRule>(); });
}

}  // namespace blackboard
