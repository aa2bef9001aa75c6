#pragma once
// Dear ImGui on the window: its SDL2 and OpenGL3 back ends and the fonts (in the browser, the
// OpenGL3 back end on WebGL2 and the page's canvas for the window). The game draws its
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

  // Loads DejaVu Sans and its bold face (with Turkish letters) from `fontFolder`; without
  // them, ImGui's own font (no Turkish letters) and a warning in `warning`.
  bool init(SDL_Window* window, void* glContext, const std::string& fontFolder, std::string& error,
            std::string& warning);
  void processEvent(const SDL_Event& event);
  void beginFrame();
  void endFrame();

  // The font baked at the smallest size that is at least `pixels` (else the largest), so text
  // is only ever scaled down.
  ImFont* font(float pixels, bool bold = false) const;

 private:
  bool up_ = false;
  bool sdlUp_ = false;
  bool glUp_ = false;
  static constexpr int kSizes = 3;
  ImFont* regular_[kSizes] = {};
  ImFont* bold_[kSizes] = {};
};

}  // namespace app
