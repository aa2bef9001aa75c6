// A monkey plays every scene: random keys, axes, mouse and fingers, clicks on the scene's real
// buttons (whichever are shown and usable at that moment, so it wanders through the menus, the
// shop, the dialogs and from scene to scene), and a fight driver that puts the player among the
// soldiers now and then. Run under the sanitizer preset, any memory or undefined-behaviour fault
// stops it; here it also checks that the player stays somewhere in the world.
//
// WARRIOR_SOAK_SECONDS (game seconds per scene, default 12) and WARRIOR_SOAK_SEED (default 7) size
// the run; scripts/soak runs it for an hour.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "tests/reliability/Probe.h"
#include "tests/support/LevelFixture.h"

namespace {

using leveltest::kStep;

class Soak : public leveltest::Levels {
 protected:
  explicit Soak() = default;

  // This tick's input from the monkey, then the tick.
  void monkeyTick() {
    eng::input::InputState& in = input->input;
    in.beginTick();
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const eng::Vec2 screen(1280.0f, 720.0f);
    auto anywhere = [&] {
      return eng::Vec2((unit(random_) + 1.0f) * 0.5f * screen.x, (unit(random_) + 1.0f) * 0.5f * screen.y);
    };
    switch (random_() % 12) {
      case 0: in.setAxis("Horizontal", unit(random_)); break;
      case 1: in.setAxis("Vertical", unit(random_)); break;
      case 2: in.clearAxis("Horizontal"), in.clearAxis("Vertical"); break;
      case 3: in.setKey(eng::input::Key::R, random_() % 2 == 0); break;
      case 4: in.setKey(random_() % 2 ? eng::input::Key::W : eng::input::Key::A, random_() % 2 == 0); break;
      case 5: in.addMouseDelta(eng::Vec2(unit(random_) * 40.0f, unit(random_) * 40.0f)); break;
      case 6: in.setMousePosition(anywhere()); break;
      case 7: in.setMouseButton(static_cast<int>(random_() % 3), random_() % 2 == 0); break;
      case 8:
        if (!finger_) in.touchBegin(1, anywhere()), finger_ = true;
        else in.touchMove(1, anywhere());
        break;
      case 9:
        if (finger_) in.touchEnd(1, anywhere()), finger_ = false;
        break;
      default: break;
    }
    in.endEvents(kStep);
    engine.tick(kStep);
  }

  // A click on one of the buttons the scene shows and would take now.
  void clickSomething() {
    std::vector<eng::ui::Button*> usable;
    for (eng::ui::Button* b : scene().findComponents<eng::ui::Button>(false))
      if (b->usable() && b->gameObject().activeInHierarchy()) usable.push_back(b);
    if (usable.empty()) return;
    eng::ui::Button* b = usable[random_() % usable.size()];
    ++clicks_;
    b->click();
  }

  // The player next to a living soldier, if the scene has both.
  void intoTheFight() {
    eng::GameObject* player = scene().findWithTag("viking");
    std::vector<eng::GameObject*> soldiers = scene().findAllWithTag("mogollar");
    if (!player || soldiers.empty()) return;
    const eng::GameObject* s = soldiers[random_() % soldiers.size()];
    player->transform().setPosition(s->transform().position() + eng::Vec3(1.2f, 0.3f, 0.8f));
    ++fights_;
  }

  std::mt19937 random_{static_cast<unsigned>(reliability::fromEnvironment("WARRIOR_SOAK_SEED", 7))};
  bool finger_ = false;
  long clicks_ = 0, fights_ = 0;
};

TEST_F(Soak, AMonkeyAndAFightDriverPlayEveryScene) {
  const long seconds = reliability::fromEnvironment("WARRIOR_SOAK_SECONDS", 12);
  const long ticks = std::lround(double(seconds) / kStep);
  long played = 0;
  for (int index = 0; index <= 6; ++index) {
    SCOPED_TRACE("build index " + std::to_string(index));
    load(index);
    for (long t = 0; t < ticks; ++t, ++played) {
      if (t % 20 == 0) clickSomething();
      if (t % 150 == 75) intoTheFight();
      monkeyTick();
      // The log keeps every entry; an hour of play would fill the memory with it.
      if (engine.log().entries().size() > 20000) engine.log().clear();
      if (eng::GameObject* player = scene().findWithTag("viking")) {
        const eng::Vec3 p = player->transform().position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "tick " << t;
      }
    }
  }
  std::printf("soak: %ld ticks (%.0f s of game time), %ld clicks, %ld fights\n", played, played * double(kStep),
              clicks_, fights_);
}

}  // namespace
