#pragma once
// The immediate-mode GUI: components draw boxes with text into it during the GUI pass
// (onGui); it keeps the boxes of the current pass, which tests read and the desktop front
// end draws over everything else. An engine service: engine.setService<eng::ui::Gui>(&gui).
// Without the service the user interface keeps a GUI of its own (see ui::gui()).
//
// Positions are screen pixels (origin bottom left, y up). box(text) places the box by the
// automatic layout: boxes stack downwards from the top left corner of the screen, each as
// large as its text needs (estimated from the character count; the front end measures the
// real text when it draws).
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Bounds.h"
#include "engine/ui/Label.h"

namespace eng {
class Component;
}

namespace eng::ui {

struct GuiStyle {
  float fontSize = 18.0f;
  Vec4 textColor{1.0f};
  Vec4 background{0.0f, 0.0f, 0.0f, 0.5f};
  Alignment alignment = Alignment::TopLeft;
  float padding = 6.0f;
};

struct GuiBox {
  Bounds bounds;
  std::string text;
  GuiStyle style;
};

class Gui {
 public:
  // Starts a pass: forgets the previous pass's boxes and restarts the automatic layout.
  void beginPass(Vec2 screenSize);
  void box(const Bounds& screenRect, std::string text, const GuiStyle& style = {});
  void box(std::string text, const GuiStyle& style = {});
  const std::vector<GuiBox>& boxes() const { return boxes_; }

  // The estimated size of a text at a font size (pixels).
  static Vec2 textSize(std::string_view text, float fontSize);

 private:
  static constexpr float kMargin = 4.0f;
  static constexpr float kSpacing = 2.0f;
  std::vector<GuiBox> boxes_;
  Vec2 screen_{1280.0f, 720.0f};
  float cursorY_ = 720.0f - kMargin;  // top of the next automatic box
};

// The GUI components draw into: the engine's Gui service, or the scene's own.
Gui& gui(const Component& component);

}  // namespace eng::ui
