#pragma once
// The take-sword button ("Kılıcı Al") has one job, making the starting sword the chosen weapon:
// it shows while another weapon (or none) is chosen and leaves the screen once the sword is.
#include "engine/Component.h"
#include "engine/Reflection.h"

class Market;

class KilicAlButonu : public eng::Component {
 public:
  Market* market = nullptr;
  eng::GameObject* buton = nullptr;

  void onFrame(float dt) override;

  static void reflect(eng::TypeBuilder<KilicAlButonu>& t);
};
