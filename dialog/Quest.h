#pragma once
// The level's quest: a panel with its title and description, shown shortly after the level
// opens and closed by the player. In the level with the tower, closing it is followed by two
// timed hints. The level manager reuses the panel as the end-of-level panel.
#include <string>

#include "engine/Component.h"
#include "engine/Reflection.h"

namespace eng::ui {
class Label;
}

class Quest : public eng::Component {
 public:
  eng::GameObject* GorevPanel = nullptr;
  std::string Quest_;
  std::string Title;
  // This scene is level 6: closing the panel starts the hints.
  bool level6 = false;
  eng::ui::Label* kaleuyari = nullptr;

  static constexpr float kShowAfter = 1.3f;
  static constexpr float kFirstHintAfter = 0.7f;
  static constexpr float kHintSeconds = 4.0f;

  void onCreate() override;

  void Enable();
  void PanelFalse();
  void Kaleuyari();
  void KaleuyariDisable();
  void OnCo();

  static void reflect(eng::TypeBuilder<Quest>& t);
};
