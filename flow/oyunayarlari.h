#pragma once
// The settings controller of a menu: opens and closes the options panel, sets a volume from a
// slider and quits the application.
#include "engine/Component.h"
#include "engine/Reflection.h"

namespace eng {
class SoundEmitter;
namespace ui {
class Slider;
}
}  // namespace eng

class loadlevel;
class SingletonAlpha;

class oyunayarlari : public eng::Component {
 public:
  eng::GameObject* ortapanel = nullptr;
  eng::ui::Slider* slider = nullptr;
  eng::SoundEmitter* source = nullptr;
  loadlevel* levelload = nullptr;
  SingletonAlpha* alpha = nullptr;

  void options();
  void optionsgeri();
  // Volume of `source` := value of `slider`, unchanged.
  void sesvalue();
  void cikis();

  static void reflect(eng::TypeBuilder<oyunayarlari>& t);
};
