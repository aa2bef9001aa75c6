#pragma once
// The options panel: the volumes of the hit sounds and of the music, a button that closes it
// and ends the pause (the pause beside it on the same object, Duraklat, owns that stop), and a
// button that goes on through the scene loader.
#include "engine/Component.h"
#include "engine/Reflection.h"

namespace eng {
class SoundEmitter;
namespace ui {
class Slider;
}
}  // namespace eng

class loadlevel;

class ortapanel : public eng::Component {
 public:
  eng::ui::Slider* blood = nullptr;
  eng::ui::Slider* music = nullptr;
  eng::GameObject* ortapanelset = nullptr;
  loadlevel* load = nullptr;
  eng::SoundEmitter* blood_ = nullptr;
  eng::SoundEmitter* music_ = nullptr;

  void bloodsound();
  void musicsound();
  void okbuton();
  void anamenubuton();

  static void reflect(eng::TypeBuilder<ortapanel>& t);
};
