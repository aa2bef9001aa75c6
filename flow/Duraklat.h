#pragma once
// Pausing a level: the pause key (Escape by default) stops game time and opens the options
// panel, with resume, settings, controls, the main menu and quit; the key again, or resume,
// lets time run on. Opening a watched panel (the shop, the inventory) stops time too, for as
// long as it is open. In the main menu there is no game to pause. Leaving the scene while
// paused gives the next scene normal speed.
#include <vector>

#include "engine/Component.h"
#include "engine/Reflection.h"

class loadlevel;
class test;
class TusAtama;

class Duraklat : public eng::Component {
 public:
  // The options panel, shown while paused.
  eng::GameObject* panel = nullptr;
  // Its screens: settings, controls, key bindings, shown one at a time over it.
  eng::GameObject* ayarlar = nullptr;
  eng::GameObject* kontroller = nullptr;
  eng::GameObject* tuslar = nullptr;
  // Panels that stop time while they are open.
  std::vector<eng::GameObject*> izlenen;
  test* tst = nullptr;
  loadlevel* levelload = nullptr;
  TusAtama* tusatama = nullptr;

  void onFrame(float dt) override;
  void onDestroy() override;

  void Durdur();
  void Devam();
  void AyarlariAc();
  void KontrolleriAc();
  void TuslariAc();
  // Back from a screen to the options panel.
  void Geri();
  void AnaMenu();

  bool paused() const;

  static void reflect(eng::TypeBuilder<Duraklat>& t);

 private:
  bool inMenu() const;
  bool watchedOpen() const;
  void showScreen(eng::GameObject* screen);
  void setTime(float scale);

  bool stoppedForPanel_ = false;
  bool stopped_ = false;
};
