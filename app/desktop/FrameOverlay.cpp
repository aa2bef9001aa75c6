#include "app/desktop/FrameOverlay.h"

#include <imgui.h>

#include "app/desktop/FrameStats.h"

namespace app {

void drawFrameOverlay(const FrameStats& stats, const OverlayFacts& facts) {
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  // Bottom middle, above the banner's strip: the corners and the top edge belong to the HUD
  // (health bar, shop buttons, the stick and the attack buttons on a phone).
  const float bannerStrip = 0.1f * vp->WorkSize.y;
  ImGui::SetNextWindowPos(ImVec2(vp->WorkPos.x + 0.5f * vp->WorkSize.x, vp->WorkPos.y + vp->WorkSize.y - bannerStrip),
                          ImGuiCond_Always, ImVec2(0.5f, 1.0f));
  ImGui::SetNextWindowBgAlpha(0.6f);
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                 ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
  if (ImGui::Begin("##frame", nullptr, flags)) {
    const double mean = stats.recentMeanMs();
    ImGui::Text("frame %.2f ms (%.0f fps)", mean, mean > 0.0 ? 1000.0 / mean : 0.0);
    ImGui::Text("game %.2f ms, worst frame %.2f ms", stats.recentTickMs(), stats.recentWorstMs());
    ImGui::Text("%d x %d, %zu mesh parts", facts.width, facts.height, facts.drawItems);
    ImGui::TextUnformatted(facts.renderer);
    ImGui::TextUnformatted(facts.soundCard ? "sound: on" : "sound: silent (no device)");
    if (facts.mouseLook) ImGui::TextUnformatted("mouse-look");
  }
  ImGui::End();
}

}  // namespace app
