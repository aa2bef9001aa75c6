#include "app/FrontEndCommands.h"

#include "app/DeviceLayout.h"
#include "engine/Engine.h"
#include "engine/ads/LocalAds.h"
#include "engine/input/InputState.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace app {

using Kind = eng::input::ScriptCommand::Kind;

void FrontEndCommands::handle(const eng::input::ScriptCommand& c, const std::string& where) {
  if (recorder_) recorder_(c);
  switch (c.kind) {
    case Kind::Click:
    case Kind::Slider:
      if (eng::Scene* scene = engine_.scene()) {
        auto& ui = scene->module<eng::ui::UiSystem>();
        if (c.kind == Kind::Click) ui.queueClick(c.name, where);
        else ui.queueSlider(c.name, c.value, where);
      }
      break;
    case Kind::Screen: screen_.size = c.from; break;
    case Kind::Device: setDevice(c.phone); break;
    case Kind::AdvertClose:
      if (ads_) ads_->closeShown();
      break;
    default: break;
  }
}

void FrontEndCommands::setDevice(bool phone) {
  // phone_ starts empty, which equals neither true nor false, so the first call takes effect even
  // for a desktop.
  if (phone_ == phone) return;
  phone_ = phone;
  input_.setMouseAsTouch(phone);
  laidOut_ = nullptr;  // a change of device lays out the running scene again
}

void FrontEndCommands::beforeTick() {
  eng::Scene* scene = engine_.scene();
  // The arrows and the d-pad move a focus over every button where nothing else reads them: the
  // main menu, and while the game stands still (a pause, the shop, the inventory). In play the
  // focus keeps to the panels over the game and the HUD's prompts; a phone has neither pad nor
  // keys to move it, so there it stays off.
  if (scene) {
    using Navigation = eng::ui::UiSystem::Navigation;
    const bool still = scene->buildIndex() == 0 || engine_.clock().timeScale() == 0.0f;
    scene->module<eng::ui::UiSystem>().setNavigation(still                    ? Navigation::All
                                                     : phone_.value_or(false) ? Navigation::Off
                                                                              : Navigation::Play);
  }
  if (!phone_ || !scene || scene == laidOut_) return;
  laidOut_ = scene;
  for (const std::string& problem : applyDeviceLayout(*scene, *phone_)) engine_.log().warn(problem);
}

}  // namespace app
