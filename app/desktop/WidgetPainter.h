#pragma once
// Draws the user interface with ImGui's draw lists: the widget tree's images and labels in
// tree order, then the GUI boxes over them. The engine lays widgets out in screen pixels with
// the origin at the bottom left; ImGui's origin is the top left.
#include <imgui.h>

#include <vector>

#include "engine/ui/DrawList.h"
#include "engine/ui/Gui.h"

namespace app {

class ImGuiLayer;
class SpriteBook;

class WidgetPainter {
 public:
  WidgetPainter(const ImGuiLayer& fonts, SpriteBook& sprites) : fonts_(fonts), sprites_(sprites) {}

  // `screenHeight` in pixels; `pixelsPerPoint` the window's framebuffer scale.
  void begin(ImDrawList* list, float screenHeight, float pixelsPerPoint);
  void paint(const std::vector<eng::ui::UiDrawItem>& items);
  void paint(const std::vector<eng::ui::GuiBox>& boxes);
  // A red edge round the screen (the player was hurt), as strong as `strength` (0..1).
  void paintHurtEdge(float strength, float screenWidth);
  // A bar across the bottom of the screen, for scene loading.
  void paintProgress(float fraction, float screenWidth);

 private:
  struct Box {
    ImVec2 min, max;  // ImGui points, min at the top left
  };
  Box toPoints(const eng::ui::Bounds& b) const;
  void paintImage(const eng::ui::UiDrawItem& item);
  void paintLabel(const eng::ui::UiDrawItem& item);
  void paintShape(int shape, const Box& b, ImU32 color);
  void paintRadial(const Box& b, float fill, ImU32 color, ImTextureID texture);

  const ImGuiLayer& fonts_;
  SpriteBook& sprites_;
  ImDrawList* list_ = nullptr;
  float screenHeight_ = 0.0f;
  float scale_ = 1.0f;  // pixels per point
};

}  // namespace app
