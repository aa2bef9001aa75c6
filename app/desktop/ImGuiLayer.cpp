#include "app/desktop/ImGuiLayer.h"

#include "app/desktop/Gl.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#else
#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#endif

#include <fstream>

namespace app {

namespace {

// Sizes the fonts are baked at; widget text, scaled with the window, uses the nearest larger.
constexpr float kPixels[] = {18.0f, 30.0f, 48.0f};

const ImWchar* glyphRanges() {
  // Basic Latin, Latin-1 (Ö Ü Ç ö ü ç) and Latin Extended-A (ı İ ş Ş ğ Ğ), plus the
  // punctuation block for quotes and dashes.
  static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2000, 0x206F, 0};
  return ranges;
}

bool readable(const std::string& file) { return std::ifstream(file).good(); }

}  // namespace

ImGuiLayer::~ImGuiLayer() {
  if (glUp_) ImGui_ImplOpenGL3_Shutdown();
#ifndef __EMSCRIPTEN__
  if (sdlUp_) ImGui_ImplSDL2_Shutdown();
#endif
  if (up_) ImGui::DestroyContext();
}

bool ImGuiLayer::init(SDL_Window* window, void* glContext, const std::string& fontFolder, std::string& error,
                      std::string& warning) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  up_ = true;
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of ImGui's own to remember between runs
  io.LogFilename = nullptr;
  // ImGui only draws here: the game owns the cursor (hidden while the mouse turns the camera).
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
  ImGui::StyleColorsDark();

  const std::string regular = fontFolder + "/DejaVuSans.ttf", bold = fontFolder + "/DejaVuSans-Bold.ttf";
  if (readable(regular)) {
    const bool haveBold = readable(bold);
    for (int i = 0; i < kSizes; ++i) {
      ImFontConfig cfg;
      cfg.OversampleH = 2;
      regular_[i] = io.Fonts->AddFontFromFileTTF(regular.c_str(), kPixels[i], &cfg, glyphRanges());
      bold_[i] = haveBold ? io.Fonts->AddFontFromFileTTF(bold.c_str(), kPixels[i], &cfg, glyphRanges()) : regular_[i];
    }
  }
  if (!regular_[0]) {
    warning = "font " + regular + " not found: text falls back to a font without Turkish letters";
    ImFont* fallback = io.Fonts->AddFontDefault();
    for (int i = 0; i < kSizes; ++i) regular_[i] = bold_[i] = fallback;
  }
  io.FontDefault = regular_[0];

#ifdef __EMSCRIPTEN__
  // The page's canvas is the window: its size is read each frame, its input is the game's.
  (void)window;
  (void)glContext;
#else
  if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
    error = "the UI's window back end did not start";
    return false;
  }
  sdlUp_ = true;
#endif
  if (!ImGui_ImplOpenGL3_Init(kImGuiGlslVersion)) {
    error = "the UI's OpenGL back end did not start";
    return false;
  }
  glUp_ = true;
  return true;
}

#ifdef __EMSCRIPTEN__
void ImGuiLayer::processEvent(const SDL_Event&) {}

void ImGuiLayer::beginFrame() {
  ImGui_ImplOpenGL3_NewFrame();
  int width = 1, height = 1;
  emscripten_get_canvas_element_size("#canvas", &width, &height);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  io.DeltaTime = 1.0f / 60.0f;
  ImGui::NewFrame();
}
#else
void ImGuiLayer::processEvent(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

void ImGuiLayer::beginFrame() {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
}
#endif

void ImGuiLayer::endFrame() {
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

ImFont* ImGuiLayer::font(float pixels, bool bold) const {
  ImFont* const* set = bold ? bold_ : regular_;
  for (int i = 0; i < kSizes; ++i)
    if (pixels <= kPixels[i] * 1.05f) return set[i];
  return set[kSizes - 1];
}

}  // namespace app
