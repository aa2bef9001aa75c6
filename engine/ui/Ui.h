#pragma once
// Registers the user interface with an engine: its component types and its scene module.
//
//   level data type   class
//   "UiRoot"          eng::ui::Root
//   "Rect"            eng::ui::Rect
//   "Image"           eng::ui::Image
//   "Label"           eng::ui::Label
//   "Button"          eng::ui::Button
//   "Slider"          eng::ui::Slider
//   "Stick"           eng::ui::Stick
//
// The front end provides the services: eng::input::InputState (input), eng::ui::Screen
// (screen size; 1280 x 720 without it) and eng::ui::Gui (the GUI boxes it draws).
namespace eng {
class Engine;
}

namespace eng::ui {

void registerUi(Engine& engine);

}  // namespace eng::ui
