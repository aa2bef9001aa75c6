#include "app/headless/HeadlessInput.h"

#include "engine/Engine.h"
#include "engine/ui/UiSystem.h"

namespace app {

HeadlessInput::HeadlessInput(eng::Engine& engine) : engine_(engine) {
  input.setLog(&engine.log());
  engine.setService(&input);
  engine.setService(&screen);
  engine.setService(&gui);
}

bool HeadlessInput::loadScript(const std::string& file, std::string& error) {
  eng::input::InputScript script;
  if (!eng::input::loadInputScript(file, script, error)) return false;
  player_ = std::make_unique<eng::input::ScriptPlayer>(std::move(script));
  player_->setLog(&engine_.log());
  player_->setUiHandler([this](const eng::input::ScriptCommand& c) {
    eng::Scene* scene = engine_.scene();
    if (!scene) return;
    auto& ui = scene->module<eng::ui::UiSystem>();
    if (c.kind == eng::input::ScriptCommand::Kind::Click) ui.queueClick(c.name, player_->where(c));
    else ui.queueSlider(c.name, c.value, player_->where(c));
  });
  return true;
}

void HeadlessInput::beforeTick(float dt) {
  input.beginTick();
  // Script times are unscaled seconds since the run started: a paused game does not stall it.
  if (player_) player_->apply(engine_.clock().realTime, input);
  input.endEvents(dt);
}

}  // namespace app
