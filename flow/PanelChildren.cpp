/*
 * Looks up panel parts by position and acts on them. The lookups all go through panelChild, and
 * the two setters at the end do nothing when a lookup gives null.
 */
#include "flow/PanelChildren.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace flow {

eng::GameObject* panelChild(eng::GameObject* panel, int index) {
  // An unset or destroyed panel returns without a log line, as the log is reached through the
  // panel's scene.
  if (!eng::alive(panel)) return nullptr;
  eng::Transform* t = panel->transform().child(index);
  if (!t) {
    panel->scene().log().warn("panel " + panel->path() + " has no child " + std::to_string(index));
    return nullptr;
  }
  return &t->gameObject();
}

eng::ui::Label* panelLabel(eng::GameObject* panel, int index) {
  eng::GameObject* child = panelChild(panel, index);
  // panelChild has already dealt with the failure, so no second warning follows.
  if (!child) return nullptr;
  // Inactive objects are searched too, so a part's text can be set before it is shown.
  eng::ui::Label* label = child->componentInChildren<eng::ui::Label>(/*includeInactive=*/true);
  if (!label) panel->scene().log().warn("panel part " + child->path() + " has no label");
  return label;
}

eng::ui::Button* panelButton(eng::GameObject* panel, int index) {
  eng::GameObject* child = panelChild(panel, index);
  if (!child) return nullptr;
  // Looks only on the child itself, unlike panelLabel, which also searches below it.
  eng::ui::Button* button = child->component<eng::ui::Button>();
  if (!button) panel->scene().log().warn("panel part " + child->path() + " has no button");
  return button;
}

void setShown(eng::GameObject* go, bool shown) {
  if (eng::alive(go)) go->setActive(shown);
}

void showPanelChild(eng::GameObject* panel, int index, bool shown) {
  if (eng::GameObject* child = panelChild(panel, index)) child->setActive(shown);
}

void setPanelText(eng::GameObject* panel, int index, const std::string& text) {
  if (eng::ui::Label* label = panelLabel(panel, index)) label->setText(text);
}

}  // namespace flow
