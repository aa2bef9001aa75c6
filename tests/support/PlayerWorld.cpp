/*
 * Builds the text of a test level around the player, camera and HUD templates, loads it into an
 * engine whose services are members of the world, and drives it in fixed ticks of 0.02 s. A tick
 * opens the input, lets the test add its events, closes the input and only then runs the engine.
 * The stick helpers go through that same tick and share one flag that says whether touch 1 is
 * down. The accessors look their object up by path on each call.
 */
#include "tests/support/PlayerWorld.h"

#include "app/Setup.h"
#include "engine/LevelLoader.h"
#include "engine/anim/StateMachine.h"
#include "engine/ui/Stick.h"
#include "engine/ui/Ui.h"
#include "player/JoystickPlayerExample.h"
#include "player/animasyonlar.h"
#include "player/controlpad.h"
#include "player/mycamera.h"
#include "shop/Market.h"

namespace playertest {

std::string levelText(const Options& o) {
  // The separator comes with the extra members, so empty options leave no stray comma: `"a": 1`
  // becomes `, "a": 1`, and an empty string stays empty.
  const std::string comma = [](const std::string& s) { return s.empty() ? std::string() : ", " + s; }(o.player);
  const std::string cameraExtra = o.camera.empty() ? std::string() : ", " + o.camera;
  return R"({ "include": ["templates/player.json", "templates/camera.json"], "objects": [
    { "name": "Ground", "components": [ { "type": "BoxCollider", "size": [200, 1, 200], "centre": [0, -0.5, 0] } ] },
    { "name": "Shop", "components": [ { "type": "Market", "enabled": false, "animator": "/Viking" } ] },
    { "name": "DrawCanvas", "components": [ { "type": "UiRoot" } ], "children": [
      { "name": "Draw", "components": [ { "type": "Rect", "anchorMin": [1, 0], "anchorMax": [1, 0], "offset": [-100, 100] },
                                        { "type": "Image" }, { "type": "Button" } ] } ] },
    { "template": "Player", "position": )" +
         o.playerPosition + R"(, "rotation": [0, )" + std::to_string(o.playerYaw) + R"(, 0], "components": [
      { "type": "JoystickPlayerExample", "market": "/Shop", "drawbutton": "/DrawCanvas/Draw")" +
         comma + R"( } ] },
    { "template": "PlayerCamera", "components": [ { "type": "mycamera")" +
         cameraExtra + R"( } ] },
    { "template": "PlayerHud" })" +
         (o.objects.empty() ? std::string() : ",\n    " + o.objects) + R"(
  ] })";
}

PlayerWorld::PlayerWorld(const Options& options) {
  engine.setService(&screen);
  engine.setService(&input);
  engine.setService(&gui);
  audio = std::make_unique<eng::RecordingAudio>(engine.clock());
  engine.setService<eng::AudioOutput>(audio.get());
  // Every engine subsystem and game component, as the runners register them.
  app::registerAll(engine);
  eng::LoadResult r = eng::LevelLoader(engine).loadText(
      levelText(options), std::string(WARRIOR_SOURCE_DIR) + "/levels/player_fixture.json");
  EXPECT_TRUE(r) << r.error.message();
  // A failed load is recorded but does not stop the constructor, so an empty scene takes its place
  // and scene() still has something to return.
  if (!r) r.scene = engine.makeScene("empty");
  engine.setScene(std::move(r.scene));
}

// The audio output is declared after the engine and so is destroyed before it; clearing the
// service first leaves the engine no pointer to a dead output.
PlayerWorld::~PlayerWorld() { engine.setService<eng::AudioOutput>(nullptr); }

void PlayerWorld::tick(const Events& events) {
  input.beginTick();
  if (events) events(input);
  input.endEvents(0.02f);
  engine.tick(0.02f);
}

void PlayerWorld::ticks(int n, const Events& events) {
  for (int i = 0; i < n; ++i) tick(events);
}

// Pressing costs one of the n ticks. With push (1, 0) and n = 5 on a released stick: one tick
// presses at (190, 190), one moves to (310, 190), and three more hold it there.
void PlayerWorld::holdStick(eng::Vec2 push, int n) {
  const eng::Vec2 at = kStickCentre + push * kStickRadius;
  if (!stickDown_) {
    tick([](eng::input::InputState& in) { in.touchBegin(1, kStickCentre); });
    stickDown_ = true;
    --n;
  }
  tick([&](eng::input::InputState& in) { in.touchMove(1, at); });
  // These ticks send no touch event and rely on the touch staying down where the move left it.
  ticks(n - 1);
}

// Does nothing when the stick is not held; otherwise the release takes a tick of its own.
void PlayerWorld::releaseStick() {
  if (!stickDown_) return;
  tick([](eng::input::InputState& in) { in.touchEnd(1, kStickCentre); });
  stickDown_ = false;
}

eng::GameObject& PlayerWorld::object(std::string_view path) const {
  eng::GameObject* go = scene().findByPath(path);
  EXPECT_NE(go, nullptr) << path;
  return *go;
}

JoystickPlayerExample& PlayerWorld::player() const { return *object("/Viking").component<JoystickPlayerExample>(); }
mycamera& PlayerWorld::camera() const { return *object("/Kamera").component<mycamera>(); }
controlpad& PlayerWorld::pad() const { return *object("/PlayerHud/Pad").component<controlpad>(); }
eng::ui::Stick& PlayerWorld::stick() const { return *object("/PlayerHud/Stick").component<eng::ui::Stick>(); }
eng::anim::StateMachine& PlayerWorld::machine() const {
  return *object("/Viking").component<eng::anim::StateMachine>();
}
Market& PlayerWorld::market() const { return *object("/Shop").component<Market>(); }
animasyonlar& PlayerWorld::drawn() const { return *object("/Viking").component<animasyonlar>(); }

}  // namespace playertest
