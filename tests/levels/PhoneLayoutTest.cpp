// The level's controls as a phone shows them: round touch areas under the attack buttons, labels
// without the keyboard's keys, and on a first run a faint cue over the camera's touch pad that
// goes once the player has dragged there. On the desktop none of it shows and the strike label
// names its key.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/Label.h"
#include "flow/SaveKeys.h"
#include "tests/support/LevelFixture.h"

namespace {

using leveltest::Levels;

class PhoneLayout : public Levels {
 public:
  void start(bool phone) {
    input->frontEnd.setDevice(phone);
    load(1);
    run(0.1);
  }
  std::string strikeLabel() { return object("/Savas/Etiketler/Vur").component<eng::ui::Label>()->text(); }
  // The quest read and closed, then a finger drawn across the camera's pad.
  void dragOnThePad() {
    const std::string file = (folder_ / "drag.input").string();
    std::ofstream(file) << "1.5 click /Gorev/GorevPanel/Kapat\n2 swipe 2 700 420 900 420 0.5\n";
    std::string error;
    ASSERT_TRUE(input->loadScript(file, error)) << error;
  }
};

TEST_F(PhoneLayout, APhoneShowsTouchAreasAPlainStrikeLabelAndTheCameraCueUntilTheFirstDrag) {
  start(true);
  EXPECT_TRUE(shown("/Savas/Alanlar/VurAlani"));
  EXPECT_TRUE(shown("/Savas/Alanlar/SaplaAlani"));
  EXPECT_TRUE(shown("/Savas/Alanlar/CekAlani"));
  EXPECT_EQ(strikeLabel(), "Vur");
  EXPECT_TRUE(shown("/PlayerHud/KameraIpucu")) << "a first run";
  dragOnThePad();
  run(1.9);  // the script's times run from here
  EXPECT_TRUE(shown("/PlayerHud/KameraIpucu")) << "not yet dragged";
  run(0.8);
  EXPECT_FALSE(shown("/PlayerHud/KameraIpucu")) << "the player has found the pad";
}

TEST_F(PhoneLayout, OnceTheLessonIsLearntThereIsNoCue) {
  prefs->setString(keys::Tutorial, keys::TutorialDone);
  start(true);
  EXPECT_FALSE(shown("/PlayerHud/KameraIpucu"));
  EXPECT_TRUE(shown("/Savas/Alanlar/VurAlani"));
}

TEST_F(PhoneLayout, TheDesktopKeepsTheKeyInTheLabelAndShowsNoTouchArea) {
  start(false);
  EXPECT_FALSE(shown("/Savas/Alanlar"));
  EXPECT_FALSE(shown("/PlayerHud/KameraIpucu"));
  EXPECT_EQ(strikeLabel(), "Vur (R)");
}

}  // namespace
