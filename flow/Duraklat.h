#pragma once
// Pausing a level: the pause key (Escape by default, B and Start on a pad) stops game time and
// opens the options panel, with resume, settings, controls, the main menu and quit; the key
// again, or resume, ends the pause. The key goes back a step where there is one to go back:
// from a settings screen to the options panel, and from an open shop or inventory to the game
// (it presses the panel's close button) rather than pausing over it. Opening a watched panel (the shop, the inventory)
// stops time too, for as long as it is open. Each is a hold of its own on the clock (the pause "pause", a panel its
// object's name), so ending the pause over an open shop leaves the game stopped until the shop closes. In the main menu
// there is no game to pause. The holds end with the scene.
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Reflection.h"

namespace eng::ui {
class Button;
}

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
  // The close buttons of panels the pause key closes: the first one shown is pressed.
  std::vector<eng::ui::Button*> kapatlar;
  test* tst = nullptr;
  loadlevel* levelload = nullptr;
  TusAtama* tusatama = nullptr;

  void onFrame(float dt) override;

  void Durdur();
  void Devam();
  void AyarlariAc();
  void KontrolleriAc();
  void TuslariAc();
  // Back from a screen to the options panel.
  void Geri();
  void AnaMenu();

  bool paused() const;
  // Ends the pause's stop of game time (the screens stay as they are).
  void endPause();
  // The scene is being left: every stop of ours ends and none is taken again, so the way out,
  // which waits on game time, gets there.
  void leave();

  static constexpr std::string_view kPauseHold = "pause";

  static void reflect(eng::TypeBuilder<Duraklat>& t);

 private:
  bool inMenu() const;
  bool watchedOpen() const;
  void back();
  bool closeOpenPanel();
  void showScreen(eng::GameObject* screen);
  void watchPanels();

  bool leaving_ = false;
};
