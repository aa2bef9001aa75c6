/*
 * Binds the widget classes to their type names and gives the engine a callback that asks a scene
 * for its UiSystem, so one call sets up both the components and the input handling.
 */
#include "engine/ui/Ui.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Root.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Stick.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {

void registerUi(Engine& engine) {
  TypeRegistry& t = engine.types();
  t.add<Root>("UiRoot");
  t.add<Overlay>("Overlay");
  t.add<Rect>("Rect");
  t.add<Image>("Image");
  t.add<Label>("Label");
  t.add<Button>("Button");
  t.add<Slider>("Slider");
  t.add<Stick>("Stick");
  engine.addSceneModule([](Scene& scene) { scene.module<UiSystem>(); });
}

}  // namespace eng::ui
