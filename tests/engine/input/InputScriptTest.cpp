// The input script format: what it accepts and how it reports a bad line.
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"

using eng::input::InputScript;
using eng::input::Key;
using Kind = eng::input::ScriptCommand::Kind;

namespace {

// Walks one script through the commands below and checks by index what each line became. The
// script's first line is a comment, so command i stands on script line i + 2.
TEST(InputScript, ReadsEveryCommand) {
  const char* text = R"(# a walk, a look around and a purchase
0     axis Horizontal 1
0.5   axis Mouse X -0.25      # names may have spaces
1     axis Horizontal clear
1.2   key R
1.2   keydown w
1.4   keyup W
2     touch down 1 100 200
2.1   touch move 1 120 200
2.2   touch up 1 120 200
2.3   touch cancel 2
3     swipe 4 10 20 110 20 0.5
3.5   tap 640 360
4     mouse at 10 10
4     mouse move 5 -3
4     mouse down left
4.1   mouse up 1
5     click /Canvas/Shop Panel/Buy
6     slider /Menu/Volume 0.75

)";
  InputScript s;
  std::string error;
  ASSERT_TRUE(eng::input::parseInputScript(text, "walk.txt", s, error)) << error;
  // Neither the opening comment line nor the blank last one makes a command, so 18 remain. This
  // has to be an ASSERT, since the checks below index up to 17 and would read past the end of a
  // shorter list.
  ASSERT_EQ(s.commands.size(), 18u);
  const auto& c = s.commands;
  EXPECT_EQ(c[0].kind, Kind::Axis);
  // The axis name runs up to the last word before the trailing comment: "Mouse X -0.25" splits
  // into the name "Mouse X" and the value -0.25.
  EXPECT_EQ(c[1].name, "Mouse X");
  EXPECT_FLOAT_EQ(c[1].value, -0.25f);
  EXPECT_EQ(c[2].kind, Kind::ClearAxis);
  EXPECT_EQ(c[3].kind, Kind::KeyPress);
  EXPECT_EQ(c[3].key, Key::R);
  // The script says "keydown w" in lower case, so key names are matched without regard to case.
  EXPECT_EQ(c[4].key, Key::W);
  EXPECT_EQ(c[6].kind, Kind::TouchDown);
  EXPECT_EQ(c[6].from, eng::Vec2(100, 200));
  EXPECT_EQ(c[9].kind, Kind::TouchCancel);
  EXPECT_EQ(c[10].to, eng::Vec2(110, 20));
  EXPECT_DOUBLE_EQ(c[10].seconds, 0.5);
  // Buttons can be given by name or by number: "left" is stored as 0, and the "1" of the next
  // command as 1.
  EXPECT_EQ(c[14].id, 0);
  EXPECT_EQ(c[15].id, 1);
  // A click's path reaches to the end of its line and may hold spaces, while a slider's stops
  // before its last word, which is the value.
  EXPECT_EQ(c[16].name, "/Canvas/Shop Panel/Buy");
  EXPECT_EQ(c[17].name, "/Menu/Volume");
  EXPECT_FLOAT_EQ(c[17].value, 0.75f);
  // Lines count from 1 and include comment lines, so command 17 reports 17 + 2 = 19.
  EXPECT_EQ(c[17].line, 19);
  EXPECT_DOUBLE_EQ(c[17].time, 6.0);
}

// One script that must be refused, with the complete message it must give. The messages are
// compared whole, so a change to their wording, or to the lists of commands, keys, axes or pad
// buttons they quote, has to be made here too.
struct BadCase {
  const char* text;
  const char* error;
};

class BadScript : public ::testing::TestWithParam<BadCase> {};

// Runs once for each BadCase in the list below. A single bad line fails the whole parse, even when
// the lines before it were good.
TEST_P(BadScript, NamesTheFileTheLineAndWhatWasExpected) {
  InputScript s;
  std::string error;
  EXPECT_FALSE(eng::input::parseInputScript(GetParam().text, "bad.txt", s, error));
  EXPECT_EQ(error, GetParam().error);
}

// Besides malformed arguments, the cases fix two rules for stamps. They may not go backwards,
// whether in seconds or in steps, and one script may not mix the two kinds: "@2" followed by "3"
// fails, and so does "2" followed by "@3".
INSTANTIATE_TEST_SUITE_P(
    Cases, BadScript,
    ::testing::Values(
        BadCase{"soon key R", "bad.txt:1: expected a time in seconds (0 or more) first, not 'soon'"},
        BadCase{"-1 key R", "bad.txt:1: expected a time in seconds (0 or more) first, not '-1'"},
        BadCase{"# ok\n2 key R\n1 key R", "bad.txt:3: expected a time not before the previous line's 2, not 1"},
        BadCase{"1", "bad.txt:1: expected a command after the time"},
        BadCase{"1 jump",
                "bad.txt:1: expected a command (axis, key, keydown, keyup, touch, swipe, tap, mouse, click, slider, "
                "screen, device, advert, pad), not 'jump'"},
        BadCase{"1 key F13",
                "bad.txt:1: expected a key name (A..Z, 0..9, Left, Right, Up, Down, Space, Enter, Escape, Tab, "
                "Backspace, Shift, Control, Alt), not 'F13'"},
        BadCase{"1 axis Horizontl 1",
                "bad.txt:1: expected an axis name (Horizontal, Vertical, Mouse X, Mouse Y), not 'Horizontl'"},
        BadCase{"1 axis Vertical fast", "bad.txt:1: expected a number or 'clear' for the axis value, not 'fast'"},
        BadCase{"1 touch down 1 100", "bad.txt:1: expected touch down ID X Y"},
        BadCase{"1 touch press 1 2 3", "bad.txt:1: expected touch down|move|up ID X Y, or touch cancel ID"},
        BadCase{"1 swipe 1 0 0 10 10 -1", "bad.txt:1: expected swipe ID X0 Y0 X1 Y1 SECONDS"},
        BadCase{"1 mouse down 4", "bad.txt:1: expected a mouse button (0..2, left, right, middle), not '4'"},
        BadCase{"1 click Canvas/Buy", "bad.txt:1: expected click /PATH/TO/BUTTON"},
        BadCase{"1 slider /Menu/Volume loud", "bad.txt:1: expected slider /PATH/TO/SLIDER VALUE"},
        BadCase{"@2 key R\n@1 key R", "bad.txt:2: expected a step not before the previous line's @2, not @1"},
        BadCase{"@2 key R\n3 key R", "bad.txt:2: expected a step stamp @N like the lines before"},
        BadCase{"2 key R\n@3 key R", "bad.txt:2: expected a time in seconds like the lines before"},
        BadCase{"@x key R", "bad.txt:1: expected a step stamp @N (N 0 or more), not '@x'"},
        BadCase{"0 screen 1280", "bad.txt:1: expected screen WIDTH HEIGHT"},
        BadCase{"0 device tablet", "bad.txt:1: expected device desktop or device phone"},
        BadCase{"0 advert open", "bad.txt:1: expected advert close"},
        BadCase{"0 pad down z",
                "bad.txt:1: expected a pad button (a b x y back start lb rb up down left right), not 'z'"},
        BadCase{"0 pad stick left 2 0", "bad.txt:1: expected pad stick left|right X Y, each -1..1"},
        BadCase{"0 pad wiggle",
                "bad.txt:1: expected pad connect, pad disconnect, pad down|up BUTTON or pad stick left|right X Y"}));

TEST(InputScript, ANulByteIsShownInTheErrorWithWhatFollowsIt) {
  InputScript s;
  std::string error;
  // The length 9 is given because a string built from the bare literal would end at the NUL,
  // leaving "1 key A", which is a valid line. Keep it equal to the byte count if the text changes.
  EXPECT_FALSE(eng::input::parseInputScript(std::string("1 key A\0B", 9), "bad.txt", s, error));
  EXPECT_EQ(error,
            "bad.txt:1: expected a key name (A..Z, 0..9, Left, Right, Up, Down, Space, Enter, Escape, Tab, "
            "Backspace, Shift, Control, Alt), not 'A\\0B'");
}

TEST(InputScript, AByteOrderMarkAtTheStartIsSkipped) {
  InputScript s;
  std::string error;
  // The literal is split after the mark because a hex escape takes in every hex digit that follows
  // it. Written in one piece, the 0 of "0.5" would become part of the last escape.
  ASSERT_TRUE(
      eng::input::parseInputScript("\xEF\xBB\xBF"
                                   "0.5 key R\n",
                                   "bom.txt", s, error))
      << error;
  ASSERT_EQ(s.commands.size(), 1u);
  EXPECT_EQ(s.commands[0].key, Key::R);
  EXPECT_TRUE(s.warnings.empty());
}

TEST(InputScript, ARecordingCutShortPlaysAsFarAsItIsWhole) {
  // The warnings are fragments, each looked for in the parser's warning at the same index, so
  // their order matters.
  struct Case {
    const char* name;
    std::string text;
    std::size_t commands;
    std::vector<const char*> warnings;
  };
  // Four whole lines: two comments, the first of which marks the text as a recording, and two
  // commands. Each case adds its own ending to it.
  const std::string head =
      "# recorded by game; play it again with\n# game-headless --level 0\n@0 key R\n@3 mouse at 1 2\n";
  // A cut line is dropped with a warning instead of failing the parse. "@5 mouse at 10 2" would
  // read as a complete command, yet it is dropped as well, because the missing newline shows that
  // the number may have lost digits. A script that is not a recording may end without a newline
  // and keeps its last command.
  const std::vector<Case> cases{
      {"whole", head + "# 9 steps; game-headless --level 0 --seconds 0.18\n", 2, {}},
      {"the bot's, whole", "# played by game-bot --seed 1\n@0 key R\n# 4 steps\n", 1, {}},
      {"no last line", head, 2, {"no last line"}},
      {"its last line cut", head + "@5 mouse mo", 2, {"in the middle of a line", "no last line"}},
      {"cut inside a number", head + "@5 mouse at 10 2", 2, {"in the middle of a line", "no last line"}},
      {"not a recording", "0 key R\n0.5 key E", 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputScript s;
    std::string error;
    ASSERT_TRUE(eng::input::parseInputScript(c.text, "rec.input", s, error)) << error;
    EXPECT_EQ(s.commands.size(), c.commands);
    // An ASSERT, because the loop below indexes the parser's warnings by the expected count.
    ASSERT_EQ(s.warnings.size(), c.warnings.size());
    for (std::size_t i = 0; i < c.warnings.size(); ++i)
      EXPECT_NE(s.warnings[i].find(c.warnings[i]), std::string::npos) << s.warnings[i];
  }
}

// What a recording writes reads back as the same commands, stamped by step.
TEST(InputScript, FormattedCommandsReadBackTheSame) {
  // Each line is already in the form formatCommand writes, or the comparison would fail: buttons
  // as numbers, keys by their full names, and floats with enough digits to give back the same
  // value, such as 0.100000001 for 0.1f.
  const char* lines[] = {"axis Mouse X 0",
                         "axis Horizontal -0.333333343",
                         "axis Vertical clear",
                         "key R",
                         "keydown Space",
                         "keyup W",
                         "touch down 3 100.25 200.5",
                         "touch move 3 101 200.5",
                         "touch up 3 101 201",
                         "touch cancel 4",
                         "swipe 2 10 20 110 20 0.5",
                         "tap 640 360",
                         "mouse at 0.100000001 719",
                         "mouse move -3 2.5",
                         "mouse down 1",
                         "mouse up 0",
                         "click /Canvas/Shop Panel/Buy",
                         "slider /Menu/Volume 0.75",
                         "screen 960 540",
                         "device phone",
                         "device desktop",
                         "advert close",
                         "pad connect",
                         "pad down start",
                         "pad up lb",
                         "pad stick right -0.5 0.25",
                         "pad disconnect"};
  std::string text;
  long step = 0;
  // The steps go up by three (@3, @6, @9) so that a step cannot be mistaken for a line number or
  // an index.
  for (const char* line : lines) text += "@" + std::to_string(step += 3) + " " + line + "\n";
  InputScript s;
  std::string error;
  ASSERT_TRUE(eng::input::parseInputScript(text, "rec.txt", s, error)) << error;
  ASSERT_EQ(s.commands.size(), std::size(lines));
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    // formatCommand leaves out the stamp, so the step is checked on its own: command 0 has step 3,
    // command 1 has step 6.
    EXPECT_EQ(eng::input::formatCommand(s.commands[i]), lines[i]);
    EXPECT_EQ(s.commands[i].step, static_cast<long>(3 * (i + 1)));
  }
  // Indexes 18 and 19 are "screen 960 540" and "device phone" in the list above; a line inserted
  // before them shifts both.
  EXPECT_EQ(s.commands[18].from, eng::Vec2(960.0f, 540.0f));
  EXPECT_TRUE(s.commands[19].phone);
}

TEST(InputScript, AMissingFileIsAnError) {
  InputScript s;
  std::string error;
  EXPECT_FALSE(eng::input::loadInputScript("/nonexistent/input.txt", s, error));
  // Finding the prefix at position 0 means the message starts with it. What follows the bracket is
  // left open, so the test does not depend on its wording.
  EXPECT_EQ(error.rfind("/nonexistent/input.txt: cannot be opened (", 0), 0u) << error;
}

}  // namespace
