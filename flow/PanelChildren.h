#pragma once
// The quest panel and the end-of-level panel address their parts by child position. These
// look a part up and say so in the log when the panel in the level data lacks it.
#include "engine/GameObject.h"

namespace eng::ui {
class Label;
class Button;
}  // namespace eng::ui

namespace flow {

// Child `index` of `panel`; null (with a warning) when the panel is unset or has no such child.
eng::GameObject* panelChild(eng::GameObject* panel, int index);
// The label on child `index` of `panel`, or on the first descendant of it that has one.
eng::ui::Label* panelLabel(eng::GameObject* panel, int index);
// The button on child `index` of `panel`; null (with a warning) when that child has none.
eng::ui::Button* panelButton(eng::GameObject* panel, int index);
// Shows or hides `go` when it is set and not destroyed.
void setShown(eng::GameObject* go, bool shown);
// Shows or hides child `index` of `panel`.
void showPanelChild(eng::GameObject* panel, int index, bool shown);
// Puts `text` into the label of child `index` of `panel`.
void setPanelText(eng::GameObject* panel, int index, const std::string& text);

}  // namespace flow
