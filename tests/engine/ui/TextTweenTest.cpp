// The text tween reveals its target with scrambled characters and lands on it exactly.
#include "UiWorld.h"

#include "engine/Random.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextTween.h"

using eng::ui::ScrambleMode;
using eng::ui::TextTweenOptions;
using testing_support::UiWorld;

namespace {

// Tweens a plain string member at creation, the way a splash text is shown. Digits never
// occur in the target, so a frame with any digit left is not the final one.
struct Splash : eng::Component {
  std::string shown;
  void onCreate() override {
    startRoutine(eng::ui::tweenText(
        scene(), [this] { return shown; }, [this](const std::string& s) { shown = s; }, "ZUV GAMES", 3.0f,
        TextTweenOptions{.scramble = ScrambleMode::Numerals}));
  }
};

// The splash texts of every frame until the tween has ended.
std::vector<std::string> run(std::uint64_t seed) {
  UiWorld w;
  w.engine.setSeed(seed);
  w.engine.types().add<Splash>("Splash");
  w.load(R"([{"name": "Camera", "components": [{"type": "Splash"}]}])");
  std::vector<std::string> frames;
  for (int i = 0; i < 160; ++i) {
    w.tick();
    frames.push_back(w.scene().findComponent<Splash>()->shown);
  }
  return frames;
}

TEST(TextTween, RevealsWithScrambleAndReachesTheTargetAtItsTime) {
  const std::vector<std::string> frames = run(7);
  // Tick i ends at game time (i + 1) x 0.02: the 150th ends at 3 s.
  for (int i = 0; i < 149; ++i) {
    const std::string& f = frames[std::size_t(i)];
    ASSERT_EQ(f.size(), 9u) << i;
    EXPECT_NE(f.find_first_of("0123456789"), std::string::npos) << "already final after tick " << i << ": " << f;
  }
  EXPECT_EQ(frames[149], "ZUV GAMES");
  EXPECT_EQ(frames[159], "ZUV GAMES");
  // Half way in time the default easing has revealed more than half.
  EXPECT_EQ(frames[74].substr(0, 6), "ZUV GA");
  EXPECT_EQ(run(7), frames);  // the same seed, the same scramble
  EXPECT_NE(run(8), frames);
}

struct FrameCase {
  const char* name;
  const char* from;
  const char* to;
  float progress;
  TextTweenOptions options;
  std::string expected;  // '?' stands for any scramble character
};

class TweenFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(TweenFrame, ShowsTheRevealedPartAndTheRest) {
  const FrameCase& c = GetParam();
  eng::Random random(3);
  const std::string got = eng::ui::tweenedText(c.from, c.to, c.progress, c.options, random);
  ASSERT_EQ(got.size(), c.expected.size()) << c.name << ": " << got;
  const std::string_view set = eng::ui::scrambleSet(c.options);
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (c.expected[i] == '?') EXPECT_NE(set.find(got[i]), std::string_view::npos) << c.name << ": " << got;
    else EXPECT_EQ(got[i], c.expected[i]) << c.name << ": " << got;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TweenFrame,
    ::testing::Values(
        FrameCase{"start_all_scrambled", "", "HELLO", 0.0f, {.scramble = ScrambleMode::Uppercase}, "?????"},
        FrameCase{"part_revealed", "", "HELLO", 0.4f, {.scramble = ScrambleMode::Numerals}, "HE???"},
        FrameCase{"no_scramble_grows", "", "HELLO", 0.6f, {}, "HEL"},
        FrameCase{"no_scramble_over_old_text", "abcdefgh", "HI", 0.5f, {}, "Hbcde"},
        FrameCase{"tags_are_kept_whole", "", "<b>AB</b>CD", 0.5f, {.scramble = ScrambleMode::Lowercase}, "<b>AB</b>??"},
        FrameCase{"tags_as_letters_when_not_rich", "", "<b>", 0.34f, {.richText = false}, "<"},
        FrameCase{"multibyte_letters_whole", "", "ĞÜŞ", 0.67f, {.scramble = ScrambleMode::Uppercase}, "ĞÜ?"},
        FrameCase{"end_is_the_target", "xyz", "Son", 1.0f, {.scramble = ScrambleMode::All}, "Son"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(TextTween, ALabelTweensItsOwnText) {
  UiWorld w;
  w.load(R"([{"name": "Title", "components": [{"type": "Label", "text": "old"}]}])");
  w.tick();
  auto& label = w.at<eng::ui::Label>("/Title");
  label.tweenText("Bölüm Sonu", 1.0f,
                  {.scramble = ScrambleMode::Custom, .scrambleChars = "#", .ease = eng::ui::Ease::Linear});
  EXPECT_EQ(label.text(), "##########");  // started at once, nothing revealed yet
  w.ticks(24);
  EXPECT_EQ(label.text(), "Bölü######");
  w.ticks(26);
  EXPECT_EQ(label.text(), "Bölüm Sonu");
  label.tweenText("now", 0.0f);
  EXPECT_EQ(label.text(), "now");
}

}  // namespace
