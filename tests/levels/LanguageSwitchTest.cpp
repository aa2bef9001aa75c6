// "Dil" in the settings as a player uses it, on the real levels and the compiled English
// catalogue: the texts on screen change at once, the choice is stored, and the next run of the
// game starts in it.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Label.h"
#include "flow/SettingsKeys.h"
#include "tests/support/LevelFixture.h"

namespace {

using leveltest::Levels;

class LanguageSwitch : public Levels {
 public:
  // What the player reads on a label now.
  std::string shown(const std::string& path) {
    std::string out;
    for (const eng::ui::TextRun& r : object(path).component<eng::ui::Label>()->runs()) out += r.text;
    return out;
  }
  void press(const std::string& path) {
    ASSERT_TRUE(click(path)) << path;
    run(0.1);
  }
};

TEST_F(LanguageSwitch, DilAppliesAtOnceIsStoredAndTheNextRunStartsInIt) {
  ASSERT_TRUE(services->translator.has("en")) << "no en.mo in the build's data folder";
  load(0);
  EXPECT_EQ(shown("/AnaMenu/AyarlarAc/Yazi"), "Ayarlar");
  press("/AnaMenu/AyarlarAc");
  press("/Ayarlar/Secenekler/AyarlarAc");
  EXPECT_EQ(shown("/Ayarlar/AyarlarEkrani/Dil/Yazi"), "Dil: Türkçe");

  press("/Ayarlar/AyarlarEkrani/Dil");
  EXPECT_EQ(shown("/Ayarlar/AyarlarEkrani/Dil/Yazi"), "Language: English");
  EXPECT_EQ(shown("/AnaMenu/AyarlarAc/Yazi"), "Settings") << "the menu under the panel changes too";
  EXPECT_EQ(object("/AnaMenu/AyarlarAc/Yazi").component<eng::ui::Label>()->text(), "Ayarlar")
      << "the scene keeps its Turkish source";
  EXPECT_EQ(prefs->getString(settings::Language), "en");

  // The next run: the same store, a translator that starts in Turkish again.
  reopenStore();
  services.reset();
  services = std::make_unique<app::HeadlessServices>(engine, leveltest::kLevels);
  ASSERT_EQ(services->translator.language(), "tr");
  load(1);
  run(0.1);
  EXPECT_EQ(services->translator.language(), "en");
  EXPECT_EQ(shown("/Gorev/GorevPanel/Kapat/Yazi"), "Close");

  // Pressed again, back to Turkish.
  press("/DuraklatDugmesi/Dugme");
  press("/Ayarlar/Secenekler/AyarlarAc");
  press("/Ayarlar/AyarlarEkrani/Dil");
  EXPECT_EQ(shown("/Ayarlar/AyarlarEkrani/Dil/Yazi"), "Dil: Türkçe");
  EXPECT_EQ(prefs->getString(settings::Language), "tr");
}

// The controls screen and the rebinding rows read whole in the chosen language: the keyboard's
// lines (one pattern each, many lines in one label), the pad's line put together in the player's
// language, and the pad's own button names.
TEST_F(LanguageSwitch, TheControlsAndBindingsReadWholeInEnglish) {
  ASSERT_TRUE(services->translator.has("en")) << "no en.mo in the build's data folder";
  load(0);
  press("/AnaMenu/AyarlarAc");
  press("/Ayarlar/Secenekler/AyarlarAc");
  press("/Ayarlar/AyarlarEkrani/Dil");
  const std::string controls = shown("/Ayarlar/KontrolEkrani/Liste");
  for (const char* line : {"Strike: R", "Shop: B", "Inventory: I", "Eat a herb: 1", "Pause: Escape", "Shop LB",
                           "Eat a herb D-pad left", "Press the ringed button A", "Back B"})
    EXPECT_NE(controls.find(line), std::string::npos) << line << "\n" << controls;
  EXPECT_EQ(controls.find("Dükkân"), std::string::npos) << controls;
  EXPECT_EQ(shown("/Ayarlar/TusEkrani/Satirlar/Satir8/Tus/Yazi"), "1 / D-pad left");
}

}  // namespace
