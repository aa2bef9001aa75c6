#pragma once
// "Yeni Oyun" of the main menu: with a stored level to continue from, asks first, since a new
// game overwrites it; without one it starts at once.
#include "engine/Component.h"
#include "engine/Reflection.h"

class ortapanel;

class YeniOyun : public eng::Component {
 public:
  // The question, with its yes (bound to the options panel's go-on button) and no buttons.
  eng::GameObject* onay = nullptr;
  // Whose go-on button starts the first level.
  ortapanel* panel = nullptr;

  void Sor();
  void Vazgec();

  static void reflect(eng::TypeBuilder<YeniOyun>& t);
};
