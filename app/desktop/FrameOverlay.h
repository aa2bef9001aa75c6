#pragma once
// The F3 overlay: frame time, frame rate and what the frame drew.
#include <cstddef>

namespace app {

class FrameStats;

struct OverlayFacts {
  int width = 0, height = 0;
  std::size_t drawItems = 0;
  const char* renderer = "";
  bool mouseLook = false;
  bool soundCard = false;
};

// Draws into the current ImGui frame.
void drawFrameOverlay(const FrameStats& stats, const OverlayFacts& facts);

}  // namespace app
