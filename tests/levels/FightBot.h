#pragma once
// The simple fight a new player puts up: he does the first-run lesson when it is there, then
// walks to the nearest living soldier, and strikes with R every half second while that soldier
// stands within striking distance, as the player sees it. No potions, no shop: the starting
// sword only. He has won when the end-of-level panel shows.
#include <cmath>
#include <glm/geometric.hpp>

#include "combat/BotClass.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavQuery.h"
#include "engine/nav/NavWorld.h"
#include "engine/ui/Label.h"
#include "flow/SaveKeys.h"
#include "flow/test.h"
#include "player/JoystickPlayerExample.h"
#include "player/animasyonlar.h"
#include "tests/support/LevelFixture.h"

namespace leveltest {

struct FightResult {
  bool won = false;
  bool died = false;
  int kills = 0;
  double seconds = 0.0;
};

class FightBot {
 public:
  // `closeEnough`: how near the soldier he stops walking; 0 walks on into him.
  explicit FightBot(Levels& level, float closeEnough = 1.4f) : l_(level), closeEnough_(closeEnough) {}

  FightResult play(double limit) {
    FightResult r;
    const double start = l_.engine.clock().time;
    if (!l_.prefs->hasKey(keys::Tutorial))
      for (const char* control : {"/Dukkan/EnvanterAc", "/Savas/Kilic", "/Dukkan/EnvanterAc", "/Savas/Cek"}) {
        l_.click(control);
        l_.run(0.3);
      }
    double lastStrike = -1.0;
    while (l_.engine.clock().time - start < limit) {
      const test& manager = *l_.object("/Oyun").component<test>();
      r.kills = manager.EnemyCount;
      if (wonPanelShown(manager)) {
        r.won = true;
        break;
      }
      if (l_.player().dead()) {
        r.died = true;
        break;
      }
      const eng::Vec3 me = l_.object("/Viking").transform().position();
      BotClass* target = nearest(me);
      eng::Vec2 axes{0.0f};
      const float apart = target ? glm::distance(target->transform().position(), me) : 0.0f;
      if (target && apart > closeEnough_) axes = towards(nextCorner(me, target->transform().position()) - me);
      l_.input->input.setAxis("Horizontal", axes.x);
      l_.input->input.setAxis("Vertical", axes.y);
      const bool inReach = target && apart <= kReach;
      const double now = l_.engine.clock().time;
      const bool strike = inReach && now - lastStrike >= 0.5 - 1e-6;
      if (strike) lastStrike = now;
      l_.input->input.beginTick();
      l_.input->input.setKey(eng::input::Key::R, strike);
      l_.input->input.endEvents(kStep);
      l_.engine.tick(kStep);
      if (l_.afterTick) l_.afterTick();
    }
    r.seconds = l_.engine.clock().time - start;
    return r;
  }

 private:
  // The level is won when the player sees it: the end-of-level panel up with the level's end
  // title and its button to go on, not when enough soldiers lie dead.
  bool wonPanelShown(const test& manager) {
    const std::string panel = "/Gorev/GorevPanel";
    if (!l_.shown(panel)) return false;
    eng::Transform& p = l_.object(panel).transform();
    eng::Transform* title = p.child(0);
    eng::Transform* goOn = p.child(3);
    const auto* label = title ? title->gameObject().componentInChildren<eng::ui::Label>() : nullptr;
    return label && label->text() == manager.titleend && goOn && goOn->gameObject().activeInHierarchy();
  }

  BotClass* nearest(eng::Vec3 me) {
    BotClass* best = nullptr;
    float bestDistance = 1e9f;
    for (BotClass* b : l_.scene().findComponents<BotClass>())
      if (b->living() && b->gameObject().compareTag("mogollar")) {
        const float d = glm::distance(b->transform().position(), me);
        if (d < bestDistance) bestDistance = d, best = b;
      }
    return best;
  }

  // Where to head for on the way to `goal`: the first corner of the navigation mesh's path
  // that is not underfoot (the soldiers' mesh: what they walk around, he walks around).
  eng::Vec3 nextCorner(eng::Vec3 me, eng::Vec3 goal) {
    const eng::NavQuery* query = l_.scene().module<eng::NavWorld>().query();
    if (!query) return goal;
    const eng::NavPath path = query->path(me, goal);
    for (std::size_t i = 1; i < path.points.size(); ++i) {
      eng::Vec3 flat = path.points[i] - me;
      flat.y = 0.0f;
      if (glm::length(flat) > 0.3f) return path.points[i];
    }
    return goal;
  }

  // The stick that walks the player along `way`, as seen from the camera.
  eng::Vec2 towards(eng::Vec3 way) {
    const float camera = l_.object("/Kamera").transform().eulerAngles().y;
    const float wanted = std::atan2(way.x, way.z) * 57.29578f;
    const float turn = (wanted - camera) / 57.29578f;
    return {std::sin(turn), std::cos(turn)};
  }

  Levels& l_;
  float closeEnough_;
};

}  // namespace leveltest
