// Every scene's panels as a player meets them, at the small and the usual screen, in the desktop
// and the phone layout: each panel opened in turn and the states the levels' scripts reach, with
// nothing on screen over anything else (but what lies dimmed under a modal panel, and the few
// overlaps meant below) and every text within its place. The texts are a parameter, so each
// language of the game is walked the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/LevelLoader.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"
#include "flow/SaveKeys.h"
#include "flow/test.h"
#include "player/JoystickPlayerExample.h"
#include "tests/support/FontMetrics.h"
#include "tests/support/LevelFixture.h"
#include "tests/support/UiLayoutCheck.h"

namespace {

using leveltest::Levels;
using testsupport::MeantOverlap;

// The overlaps the game means, whatever the screen.
const std::vector<MeantOverlap> kMeant = {
    {"/Perde/Alpha", "*", "the curtain of a scene change covers everything while it fades"},
    {"*/Handle", "*/Fill", "a slider's knob rides on its filled part"},
    {"/PlayerHud/Dead", "banner", "the death screen's backdrop fills the screen; its buttons keep clear"},
    {"/PlayerHud/Dead", "GUI box*", "the same, for the studio's splash text in the top corner"},
    {"/Ogretici/Isaret1", "/Dukkan/EnvanterAc*", "the lesson's ring lights the inventory button"},
    {"/Ogretici/Isaret2", "/Savas/Kilic*", "the lesson's ring lights \"Kılıcı Al\""},
    {"/Ogretici/Isaret3", "/Savas/Cek*", "the lesson's ring lights the draw button"},
};

struct ScreenSize {
  const char* name;
  eng::Vec2 size;
};
const ScreenSize kScreens[] = {{"854x480", {854.0f, 480.0f}}, {"1280x720", {1280.0f, 720.0f}}};

// The texts a player reads; `apply` switches the game to them before a scene loads.
struct Texts {
  const char* name;
  std::function<void(Levels&)> apply;
};
const Texts kTexts[] = {
    {"Turkish", [](Levels&) {}},
    // The compiled catalogue from the build's data folder, as the desktop program reads it.
    {"English",
     [](Levels& l) { ASSERT_TRUE(l.services->translator.setLanguage("en")) << "no en.mo in the data folder"; }},
};

struct Case {
  int scene;
  ScreenSize screen;
  bool phone;
  const Texts* texts;
};

class PanelLayout : public Levels, public ::testing::WithParamInterface<Case> {
 public:
  void SetUp() override {
    std::string error;
    font_ = testsupport::FontMetrics::open(testsupport::gameFontFolder(), error);
    ASSERT_NE(font_, nullptr) << error;
    const Case c = GetParam();
    input->screen.size = c.screen.size;
    input->frontEnd.setDevice(c.phone);
    c.texts->apply(*this);
  }

  // Looks at the screen as it is now, under the name of the state.
  void look(const std::string& state) {
    const testsupport::UiLayoutCheck check{*font_};
    for (const std::string& o : check.overlaps(check.boxes(scene(), input->gui, &services->ads), kMeant))
      note(state, o);
    for (const std::string& t : check.textFaults(scene())) note(state, t);
  }
  // Each fault once, with the first state that shows it.
  void note(const std::string& state, const std::string& fault) {
    if (std::find(seen_.begin(), seen_.end(), fault) != seen_.end()) return;
    seen_.push_back(fault);
    faults_.push_back(state + ": " + fault);
  }
  // Runs, looking every few steps.
  void watch(const std::string& state, double seconds) {
    for (long i = 0, n = std::lround(seconds / leveltest::kStep); i < n; ++i) {
      tick();
      if (i % 10 == 9) look(state + " at step " + std::to_string(i + 1));
    }
  }
  // Clicks, lets the click take effect and looks.
  void open(const std::string& path, const std::string& state) {
    ASSERT_TRUE(click(path)) << path;
    run(0.1);
    look(state);
  }
  void reload() { load(GetParam().scene); }
  std::string faults() const {
    std::string out;
    for (const std::string& f : faults_) out += f + "\n";
    return out;
  }

  // The options panel and each of its screens, opened from `opener` and closed again.
  void options(const std::string& opener) {
    open(opener, "options");
    open("/Ayarlar/Secenekler/AyarlarAc", "settings");
    open("/Ayarlar/AyarlarEkrani/Tuslar", "keys");
    open("/Ayarlar/TusEkrani/Geri", "keys closed");
    if (shown("/Ayarlar/AyarlarEkrani")) open("/Ayarlar/AyarlarEkrani/Geri", "settings closed");
    open("/Ayarlar/Secenekler/KontrollerAc", "controls");
    open("/Ayarlar/KontrolEkrani/Geri", "controls closed");
    open("/Ayarlar/Secenekler/Devam", "resumed");
  }
  void shop() {
    open("/Dukkan/DukkanAc", "shop");
    open("/Dukkan/DukkanPaneli/Kapat", "shop closed");
    open("/Dukkan/EnvanterAc", "inventory");
    open("/Dukkan/EnvanterPaneli/Kapat", "inventory closed");
  }

 protected:
  std::unique_ptr<testsupport::FontMetrics> font_;
  std::vector<std::string> faults_, seen_;
};

TEST_P(PanelLayout, NothingOnScreenLiesOverAnotherAndEveryTextFits) {
  const Case c = GetParam();
  reload();
  if (c.scene == 0) {
    watch("menu", 1.0);
    shop();
    options("/AnaMenu/AyarlarAc");
    open("/AnaMenu/AltinPaketleri/Altin1000", "gold granted");
    open("/Warning/Succes/Tamam", "grant read");
    // With a level stored, a new game asks first.
    prefs->setInt(keys::Level, 3);
    reload();
    watch("menu with a stored level", 1.0);
    open("/AnaMenu/YeniOyun", "new game asked");
    open("/AnaMenu/Onay/Hayir", "new game given up");
    EXPECT_TRUE(faults_.empty()) << faults();
    return;
  }
  // The quest as the level opens, the HUD, the shop, the inventory and the options.
  watch("start", 1.6);
  open("/Gorev/GorevPanel/Kapat", "quest closed");
  watch("playing", c.scene == 6 ? 9.0 : 1.0);  // level 6: the tower's two hints
  shop();
  options("/DuraklatDugmesi/Dugme");
  // The spear notices over the HUD, as the spear throw shows them.
  object("/PlayerHud/MizrakUyari").component<eng::ui::Label>()->setText("Yetersiz\tMızrak!");
  for (const char* notice : {"/Savas/Yakin", "/PlayerHud/MizrakUyari"}) {
    object(notice).setActive(true);
    run(0.1);
    look(notice);
    object(notice).setActive(false);
  }
  // Each dialog panel the level holds, as its dialog shows it (the scripts below fill them in).
  for (const char* panel :
       {"/DevriyeDiyalogu/Panel", "/CikisDiyalogu/Panel", "/CikisDiyalogu/Basari", "/Konusma/Panel"})
    if (eng::GameObject* go = scene().findByPath(panel)) {
      go->setActive(true);
      run(0.1);
      look(panel);
      go->setActive(false);
    }
  // The won level's panel.
  object("/Oyun").component<test>()->WaitsLevel();
  run(0.1);
  look("won");
  // The death screen, from the level's start.
  reload();
  run(1.6);
  player().playerdie();
  watch("dead", 3.0);
  EXPECT_TRUE(faults_.empty()) << faults();
}

// The check itself, on a small screen of its own: what it must find and what it must let be.
class LayoutCheckItself : public Levels {
 public:
  void show(const std::string& objects) {
    auto r = eng::LevelLoader(engine).loadText(R"({"objects": [)" + objects + "]}", "t.json");
    ASSERT_TRUE(r) << r.error.message();
    engine.setScene(std::move(r.scene));
    run(0.1);
  }
  static std::string button(const char* name, int x, int y, int w, const char* text) {
    return std::string(R"({"name": ")") + name +
           R"(", "components": [{"type": "Rect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [)" +
           std::to_string(w) + R"(, 60], "offset": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(]}, {"type": "Image"}, {"type": "Button"}], "children": [{"name": "Yazi", "components": [{"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, {"type": "Label", "text": ")" +
           text + R"(", "fontSize": 24}]}]})";
  }
  std::vector<std::string> overlaps(const std::vector<MeantOverlap>& meant = {}) {
    const testsupport::UiLayoutCheck check{*font_};
    return check.overlaps(check.boxes(scene(), input->gui, nullptr), meant);
  }
  std::vector<std::string> textFaults() { return testsupport::UiLayoutCheck{*font_}.textFaults(scene()); }

  void SetUp() override {
    std::string error;
    font_ = testsupport::FontMetrics::open(testsupport::gameFontFolder(), error);
    ASSERT_NE(font_, nullptr) << error;
  }
  std::unique_ptr<testsupport::FontMetrics> font_;
};

TEST_F(LayoutCheckItself, FindsTwoButtonsOverEachOtherButNotAPanelModalOverThem) {
  show(R"({"name": "Hud", "components": [{"type": "UiRoot"}], "children": [)" + button("A", 100, 100, 200, "Bir") +
       ", " + button("B", 250, 120, 200, "İki") + "]}");
  EXPECT_EQ(overlaps(), (std::vector<std::string>{"/Hud/B  over  /Hud/A"}));
  EXPECT_EQ(overlaps({{"/Hud/A", "/Hud/B", "meant"}}), std::vector<std::string>{});
  show(
      R"({"name": "Hud", "components": [{"type": "UiRoot"}], "children": [)" + button("A", 100, 100, 200, "Bir") +
      R"(]}, {"name": "Panel", "components": [{"type": "UiRoot"}], "children": [{"name": "P", "components": [{"type": "Overlay"}, {"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, {"type": "Image"}]}]})");
  EXPECT_EQ(overlaps(), std::vector<std::string>{}) << "dimmed and inert under the modal panel";
}

TEST_F(LayoutCheckItself, FindsTextThatDoesNotFitItsButton) {
  show(R"({"name": "Hud", "components": [{"type": "UiRoot"}], "children": [)" +
       button("Short", 100, 100, 60, "Kılıcını") + ", " + button("Fits", 400, 100, 200, "Kılıcı Al") + ", " +
       button("Tall", 700, 100, 200, "Kamerayı çevirmek için burada sürükle ve bırak") + "]}");
  EXPECT_EQ(textFaults(),
            (std::vector<std::string>{"/Hud/Short/Yazi: \"Kılıcını\" has a word wider than its place",
                                      "/Hud/Tall/Yazi: \"Kamerayı çevirmek için burada sürükle ve bırak\" "
                                      "is taller than its place"}));
}

// A level played by its script, as the level tests play it: the dialogs with their texts, and
// what is left on screen once the dialog is over. The scripts walk with the keyboard, so they
// play the desktop layout.
struct Played {
  int scene;
  const char* script;
  double seconds;
  bool lessonDone;  // a player past the lesson, with the axe
  std::vector<const char*> goneAtEnd;
};

class PlayedLayout : public PanelLayout {};

TEST_P(PlayedLayout, TheDialogsStayClearAndLeaveTheScreenWhenDone) {
  static const Played kPlayed[] = {
      {1, "level1_guard.input", 14.0, false, {}},
      {2, "level2_patrol.input", 6.0, true, {"/DevriyeDiyalogu/Panel"}},
      {3, "level3_keeper.input", 9.5, false, {"/CikisDiyalogu/Panel"}},
      {4, "level4_elder.input", 9.5, false, {"/Konusma/Panel", "/Konusma/Konus"}},
      {4, "level4_villager.input", 7.0, false, {}},
      {5, "level5_pass.input", 14.5, false, {"/DevriyeDiyalogu/Panel", "/CikisDiyalogu/Panel"}},
  };
  for (const Played& p : kPlayed) {
    if (p.scene != GetParam().scene) continue;
    SCOPED_TRACE(p.script);
    if (p.lessonDone) {
      prefs->setString(keys::Tutorial, keys::TutorialDone);
      prefs->setInt(keys::CurrentWeapon, keys::weapon::Axe);
    }
    load(p.scene);
    script(p.script);
    watch(p.script, p.seconds);
    for (const char* gone : p.goneAtEnd) EXPECT_FALSE(shown(gone)) << gone << " is still on screen";
  }
  EXPECT_TRUE(faults_.empty()) << faults();
}

std::vector<Case> cases() {
  std::vector<Case> out;
  for (const Texts& t : kTexts)
    for (int scene = 0; scene <= 6; ++scene)
      for (const ScreenSize& s : kScreens)
        for (bool phone : {false, true}) out.push_back(Case{scene, s, phone, &t});
  return out;
}

std::string caseName(const ::testing::TestParamInfo<Case>& p) {
  const Case& c = p.param;
  std::string name = c.scene == 0 ? "Menu" : "Level" + std::to_string(c.scene);
  name += std::string("_") + (c.screen.size.x < 1000.0f ? "Small" : "Wide") + (c.phone ? "_Phone" : "_Desktop");
  return name + "_" + c.texts->name;
}

INSTANTIATE_TEST_SUITE_P(Scenes, PanelLayout, ::testing::ValuesIn(cases()), caseName);

std::vector<Case> playedCases() {
  std::vector<Case> out;
  for (const Case& c : cases())
    if (c.scene != 0 && c.scene != 6 && !c.phone) out.push_back(c);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Scripts, PlayedLayout, ::testing::ValuesIn(playedCases()), caseName);

}  // namespace
