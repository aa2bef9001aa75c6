/*
 * Feeds a windowless run its input: the constructor registers the input state, screen and GUI with
 * the engine, loadScript optionally prepares a player, and beforeTick, called ahead of each engine
 * tick, replays the script into that input.
 */
#include "app/headless/HeadlessInput.h"

#include "engine/Engine.h"

namespace app {

HeadlessInput::HeadlessInput(eng::Engine& engine, eng::LocalAds* ads)
    : frontEnd(engine, input, screen, ads), engine_(engine) {
  input.setLog(&engine.log());
  engine.setService(&input);
  engine.setService(&screen);
  engine.setService(&gui);
}

bool HeadlessInput::loadScript(const std::string& file, std::string& error) {
  eng::input::InputScript script;
  if (!eng::input::loadInputScript(file, script, error)) return false;
  for (const std::string& w : script.warnings) engine_.log().warn(w);
  player_ = std::make_unique<eng::input::ScriptPlayer>(std::move(script));
  player_->setLog(&engine_.log());
  player_->setUiHandler([this](const eng::input::ScriptCommand& c) { frontEnd.handle(c, player_->where(c)); });
  return true;
}

void HeadlessInput::beforeTick(float dt) {
  input.beginTick();
  // Script times are unscaled seconds since the run started: a paused game does not stall it.
  if (player_) player_->apply(engine_.clock().realTime, step_, input);
  frontEnd.beforeTick();
  input.endEvents(dt);
  // Counted last, so the first tick plays the script at step 0 and steps() reads 1 after it.
  ++step_;
}

}  // namespace app
