#pragma once
// Dear ImGui on the window: its SDL2 and OpenGL3 back ends and the fonts. The game draws its
// widgets into ImGui's draw lists between beginFrame() and endFrame().
#include <string>

struct SDL_Window;
union SDL_Event;
struct ImFont;

namespace app {

class ImGuiLayer {
 public:
  ImGuiLayer() = default;
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // Loads DejaVu Sans (with Turkish letters) from `fontFile`; without it, ImGui's own font
  // (no Turkish letters) and a warning in `warning`.
  bool init(SDL_Window* window, void* glContext, const std::string& fontFile, std::string& error, std::string& warning);
  void processEvent(const SDL_Event& event);
  void beginFrame();
  void endFrame();

  // A font baked at a size close to `pixels`, to draw text of that size crisply.
  ImFont* fontFor(float pixels) const;

 private:
  bool up_ = false;
  bool sdlUp_ = false;
  bool glUp_ = false;
  ImFont* small_ = nullptr;
  ImFont* large_ = nullptr;
};

}  // namespace app
