#pragma once
// One entry of the inventory list: what the inventory row of an owned catalogue entry shows.
#include <string>

#include "engine/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

struct EnvanterInfo {
  std::string ItemName;
  eng::ui::Sprite ımage;
  eng::GameObject* ItemModel = nullptr;
  // The catalogue entry's buy button.
  eng::ui::Button* Buttons = nullptr;

  EnvanterInfo() = default;
  EnvanterInfo(std::string ıtemName, eng::ui::Sprite image, eng::GameObject* ıtemModel, eng::ui::Button* button)
      : ItemName(std::move(ıtemName)), ımage(std::move(image)), ItemModel(ıtemModel), Buttons(button) {}

  static void reflect(eng::Fields<EnvanterInfo>& f) {
    f.field("ItemName", &EnvanterInfo::ItemName)
        .field("ımage", &EnvanterInfo::ımage)
        .field("ItemModel", &EnvanterInfo::ItemModel)
        .field("Buttons", &EnvanterInfo::Buttons);
  }
};
