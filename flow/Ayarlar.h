#pragma once
// The player's settings: the master, music and effects volumes, the mouse's speed and its up
// and down look, whole screen or window, and which graphics preset is chosen. Each is read
// from the store at creation and applied, and written the moment the player changes it.
// Lives in every scene, so the settings hold from the first scene of a run on.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflection.h"

namespace eng {
class Prefs;
class WindowMode;
namespace ui {
class Image;
class Label;
class Slider;
}  // namespace ui
}  // namespace eng

class Ayarlar : public eng::Component {
 public:
  eng::ui::Slider* anases = nullptr;     // master, 0..1
  eng::ui::Slider* muzik = nullptr;      // the music, 0..1 (the options panel's music slider)
  eng::ui::Slider* efekt = nullptr;      // every other sound, 0..1 (its hit sounds slider)
  eng::ui::Slider* farehizi = nullptr;   // factor on the mouse's speed
  eng::ui::Label* fareters = nullptr;    // says whether up and down look is turned around
  eng::ui::Label* tamekran = nullptr;    // says whole screen or window
  eng::ui::Label* dikey = nullptr;       // says whether frames wait for the display
  eng::ui::Label* karesiniri = nullptr;  // says the most frames a second
  eng::ui::Label* olcek = nullptr;       // says the share of the window's size the world is drawn at
  eng::ui::Label* dil = nullptr;         // says the language the game is read in
  // The preset buttons' pictures, low, medium and high (and again for another row of them);
  // the chosen one is lit.
  std::vector<eng::ui::Image*> grafik;
  eng::ui::Label* grafikyazi = nullptr;
  eng::Vec4 secili{0.78f, 0.6f, 0.16f, 1.0f};
  eng::Vec4 normal{0.29f, 0.29f, 0.32f, 1.0f};

  void onCreate() override;
  void onFrame(float dt) override;

  // Slider changes.
  void AnaSes();
  void Muzik();
  void Efekt();
  void FareHizi();
  // Toggles.
  void FareTers();
  void TamEkran();
  void DikeyEsitleme();
  // Steps through the choices offered, back to the first after the last.
  void KareSiniri();
  void CizimOlcegi();
  // The next language there is a translation for, applied at once and stored.
  void Dil();

  static void reflect(eng::TypeBuilder<Ayarlar>& t);

 private:
  void applyVolumes();
  void applyMouse();
  void showToggles();
  void restorePacing(const eng::Prefs* prefs, eng::WindowMode& window);
  void storePacing(const eng::WindowMode& window);
  void showPreset();
  void restoreLanguage(const eng::Prefs* prefs);
  void showLanguage();
  void storeReal(std::string_view key, float value);
  void storeInt(std::string_view key, int value);

  float master_ = 1.0f, music_ = 1.0f, effects_ = 1.0f, sensitivity_ = 1.0f;
  bool invert_ = false;
  std::uint64_t windowSeen_ = 0, qualitySeen_ = ~std::uint64_t{0};
};
