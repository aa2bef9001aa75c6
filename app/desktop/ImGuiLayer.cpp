#include "app/desktop/ImGuiLayer.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <fstream>

namespace app {

namespace {

// Sizes the fonts are baked at: small for the overlay and GUI boxes, large for widget text,
// which is drawn scaled with the window.
constexpr float kSmallPixels = 18.0f;
constexpr float kLargePixels = 40.0f;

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
  if (sdlUp_) ImGui_ImplSDL2_Shutdown();
  if (up_) ImGui::DestroyContext();
}

bool ImGuiLayer::init(SDL_Window* window, void* glContext, const std::string& fontFile, std::string& error,
                      std::string& warning) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  up_ = true;
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of ImGui's own to remember between runs
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();

  if (readable(fontFile)) {
    ImFontConfig cfg;
    cfg.OversampleH = 2;
    small_ = io.Fonts->AddFontFromFileTTF(fontFile.c_str(), kSmallPixels, &cfg, glyphRanges());
    large_ = io.Fonts->AddFontFromFileTTF(fontFile.c_str(), kLargePixels, &cfg, glyphRanges());
  }
  if (!small_ || !large_) {
    warning = "font '" + fontFile + "' not found: text falls back to a font without Turkish letters";
    small_ = large_ = io.Fonts->AddFontDefault();
  }
  io.FontDefault = small_;

  if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
    error = "the UI's window back end did not start";
    return false;
  }
  sdlUp_ = true;
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    error = "the UI's OpenGL back end did not start";
    return false;
  }
  glUp_ = true;
  return true;
}

void ImGuiLayer::processEvent(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

void ImGuiLayer::beginFrame() {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
}

void ImGuiLayer::endFrame() {
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

ImFont* ImGuiLayer::fontFor(float pixels) const { return pixels <= kSmallPixels * 1.25f ? small_ : large_; }

}  // namespace app
