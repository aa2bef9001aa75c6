#pragma once
// The keyboard's way to the on-screen buttons of a level: each action's key clicks its
// button (draw, shop, inventory, herb, potion), as a click on it would, and only while the
// button is there to be clicked and the game is not stopped. The strike button's label names
// the strike key as it is bound now; on a phone (`isAndroid`, set by the device layout), where
// nobody presses keys, it names the strike alone.
#include "engine/Component.h"
#include "engine/Reflection.h"

#include <optional>

#include "engine/input/Key.h"

namespace eng::ui {
class Button;
class Label;
}  // namespace eng::ui

class Kisayollar : public eng::Component {
 public:
  eng::ui::Button* cek = nullptr;
  eng::ui::Button* dukkan = nullptr;
  eng::ui::Button* envanter = nullptr;
  eng::ui::Button* ot = nullptr;
  eng::ui::Button* iksir = nullptr;
  eng::ui::Label* vuryazi = nullptr;
  bool isAndroid = false;

  void onFrame(float dt) override;

  static void reflect(eng::TypeBuilder<Kisayollar>& t);

 private:
  std::optional<eng::input::Key> labelled_;
};
