/*
 * Turns script text into a list of timed commands and writes single commands back as text.
 * loadInputScript reads the file and passes its text to parseInputScript, which walks it line by
 * line, splits each line into words, checks the stamp and lets LineReader fill in the rest of the
 * command. The first bad line ends the parse with an error that names the file and line.
 * formatCommand goes the other way, so its wording and LineReader's must change together for a
 * recording to be readable again.
 */
#include "engine/input/InputScript.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/DataFile.h"
#include "engine/Log.h"
#include "engine/input/InputState.h"

namespace eng::input {

namespace {

using Kind = ScriptCommand::Kind;

// Splits at whitespace, so tabs and the '\r' of a Windows line end never become part of a word. No
// returned word is empty, and callers rely on that when they look at a word's first character.
std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // A '#' opens a comment where a word would start; inside a word it is ordinary text, so
    // "/Shop#2" stays whole.
    if (i >= line.size() || line[i] == '#') break;
    const std::size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    out.emplace_back(line.substr(start, i - start));
  }
  return out;
}

// Accepts the string when strtod consumes all of it: "1.5x" stops early and is refused. Infinity,
// NaN and overflowing values such as 1e999 fail the isfinite test. `out` may be changed even when
// the result is false.
bool number(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(out);
}

// Goes through number, so "3.0" and "1e3" count as 3 and 1000 while "2.5" is refused. The 1e9
// limit keeps the cast inside a 32-bit int, and `out` is left alone on failure.
bool integer(const std::string& s, int& out) {
  double d = 0;
  if (!number(s, d) || d != std::floor(d) || std::fabs(d) > 1e9) return false;
  out = static_cast<int>(d);
  return true;
}

// Puts the words from `from` up to but not including `to` back together with one space between
// them, so a run of spaces in a name comes out as a single one.
std::string join(const std::vector<std::string>& w, std::size_t from, std::size_t to) {
  std::string s;
  for (std::size_t i = from; i < to; ++i) s += (i > from ? " " : "") + w[i];
  return s;
}

// Reads one line's command after its time; returns what was expected on failure.
class LineReader {
 public:
  // Keeps references to both arguments, so they must outlive the reader. `w` needs at least two
  // words, the stamp and the verb, because read looks at w_[1] without a check.
  LineReader(const std::vector<std::string>& w, ScriptCommand& c) : w_(w), c_(c) {}

  // An empty result means success; otherwise the text completes the caller's "expected ..."
  // message. The command may be half filled after a failure, so the caller must drop it.
  std::string read() {
    const std::string& verb = w_[1];
    if (verb == "axis") return axis();
    if (verb == "key" || verb == "keydown" || verb == "keyup") {
      c_.kind = verb == "key" ? Kind::KeyPress : verb == "keydown" ? Kind::KeyDown : Kind::KeyUp;
      if (w_.size() != 3) return verb + " KEY";
      auto k = keyFromName(w_[2]);
      if (!k)
        return "a key name (A..Z, 0..9, Left, Right, Up, Down, Space, Enter, Escape, Tab, Backspace, Shift, Control, "
               "Alt), not '" +
               w_[2] + "'";
      c_.key = *k;
      return {};
    }
    if (verb == "touch") return touch();
    if (verb == "swipe") {
      c_.kind = Kind::Swipe;
      double s = 0;
      // The word count is tested first because the later tests index up to w_[7]: stamp, verb, id,
      // four coordinates and the seconds make eight.
      if (w_.size() != 8 || !integer(w_[2], c_.id) || !point(3, c_.from) || !point(5, c_.to) || !number(w_[7], s) ||
          s < 0)
        return "swipe ID X0 Y0 X1 Y1 SECONDS";
      c_.seconds = s;
      return {};
    }
    if (verb == "tap") {
      c_.kind = Kind::Tap;
      if (w_.size() != 4 || !point(2, c_.from)) return "tap X Y";
      return {};
    }
    if (verb == "mouse") return mouse();
    if (verb == "screen") {
      c_.kind = Kind::Screen;
      int w = 0, h = 0;
      // Width and height must be whole numbers of at least 1, so no screen of zero size gets
      // through.
      if (w_.size() != 4 || !integer(w_[2], w) || !integer(w_[3], h) || w < 1 || h < 1) return "screen WIDTH HEIGHT";
      c_.from = Vec2(static_cast<float>(w), static_cast<float>(h));
      return {};
    }
    if (verb == "device") {
      c_.kind = Kind::Device;
      if (w_.size() != 3 || (w_[2] != "desktop" && w_[2] != "phone")) return "device desktop or device phone";
      c_.phone = w_[2] == "phone";
      return {};
    }
    if (verb == "advert") {
      c_.kind = Kind::AdvertClose;
      if (w_.size() != 3 || w_[2] != "close") return "advert close";
      return {};
    }
    if (verb == "pad") return pad();
    if (verb == "click") {
      c_.kind = Kind::Click;
      if (w_.size() < 3 || w_[2][0] != '/') return "click /PATH/TO/BUTTON";
      // Object names may contain spaces, so everything after the verb belongs to the path.
      c_.name = join(w_, 2, w_.size());
      return {};
    }
    if (verb == "slider") {
      c_.kind = Kind::Slider;
      double v = 0;
      // The last word is the value and the words between it and the verb are the path: "2 slider
      // /Menu/Music Volume 0.5" gives "/Menu/Music Volume" and 0.5.
      if (w_.size() < 4 || w_[2][0] != '/' || !number(w_.back(), v)) return "slider /PATH/TO/SLIDER VALUE";
      c_.name = join(w_, 2, w_.size() - 1);
      c_.value = static_cast<float>(v);
      return {};
    }
    return "a command (axis, key, keydown, keyup, touch, swipe, tap, mouse, click, slider, screen, device, advert, "
           "pad), "
           "not '" +
           verb + "'";
  }

 private:
  // Each form is recognised by its word count together with its second word; whatever matches none
  // of them gets the full usage text.
  std::string pad() {
    const std::string usage = "pad connect, pad disconnect, pad down|up BUTTON or pad stick left|right X Y";
    if (w_.size() == 3 && (w_[2] == "connect" || w_[2] == "disconnect")) {
      c_.kind = w_[2] == "connect" ? Kind::PadConnect : Kind::PadDisconnect;
      return {};
    }
    if (w_.size() == 4 && (w_[2] == "down" || w_[2] == "up")) {
      c_.kind = w_[2] == "down" ? Kind::PadDown : Kind::PadUp;
      const auto b = padButtonFromName(w_[3]);
      if (!b) return "a pad button (a b x y back start lb rb up down left right), not '" + w_[3] + "'";
      c_.padButton = *b;
      return {};
    }
    if (w_.size() == 6 && w_[2] == "stick" && (w_[3] == "left" || w_[3] == "right")) {
      c_.kind = Kind::PadStick;
      // The stick travels in `id`, 0 for left and 1 for right, the numbering formatCommand and
      // InputState's recording also use.
      c_.id = w_[3] == "left" ? 0 : 1;
      // A value outside -1..1 is an error here, whereas InputState::setPadStick clamps what it is
      // given.
      if (!point(4, c_.from) || std::fabs(c_.from.x) > 1.0f || std::fabs(c_.from.y) > 1.0f)
        return "pad stick left|right X Y, each -1..1";
      return {};
    }
    return usage;
  }

  // Reads x from word `at` and y from the word after it. `out` is written once both are good, and
  // a missing word is a failure rather than an out-of-range read.
  bool point(std::size_t at, Vec2& out) const {
    double x = 0, y = 0;
    if (at + 1 >= w_.size() || !number(w_[at], x) || !number(w_[at + 1], y)) return false;
    out = Vec2(static_cast<float>(x), static_cast<float>(y));
    return true;
  }

  std::string axis() {
    if (w_.size() < 4) return "axis NAME VALUE (or axis NAME clear)";
    // Axis names can be two words, so the name is all that lies between the verb and the last
    // word: "0 axis Mouse X 0.5" has five words, and words 2 and 3 join to "Mouse X".
    c_.name = join(w_, 2, w_.size() - 1);
    if (!InputState::isAxisName(c_.name))
      return "an axis name (Horizontal, Vertical, Mouse X, Mouse Y), not '" + c_.name + "'";
    if (w_.back() == "clear") {
      c_.kind = Kind::ClearAxis;
      return {};
    }
    double v = 0;
    if (!number(w_.back(), v)) return "a number or 'clear' for the axis value, not '" + w_.back() + "'";
    c_.kind = Kind::Axis;
    c_.value = static_cast<float>(v);
    return {};
  }

  std::string touch() {
    // A missing word becomes an empty string, which matches no form and so ends in the usage
    // message.
    const std::string what = w_.size() > 2 ? w_[2] : "";
    if (what == "cancel") {
      c_.kind = Kind::TouchCancel;
      if (w_.size() != 4 || !integer(w_[3], c_.id)) return "touch cancel ID";
      return {};
    }
    if (what != "down" && what != "move" && what != "up") return "touch down|move|up ID X Y, or touch cancel ID";
    c_.kind = what == "down" ? Kind::TouchDown : what == "move" ? Kind::TouchMove : Kind::TouchUp;
    if (w_.size() != 6 || !integer(w_[3], c_.id) || !point(4, c_.from)) return "touch " + what + " ID X Y";
    return {};
  }

  std::string mouse() {
    const std::string what = w_.size() > 2 ? w_[2] : "";
    if (what == "at" || what == "move") {
      // `from` holds a position for "at" and a movement for "move"; the kind tells them apart.
      c_.kind = what == "at" ? Kind::MouseAt : Kind::MouseMove;
      if (w_.size() != 5 || !point(3, c_.from)) return what == "at" ? "mouse at X Y" : "mouse move DX DY";
      return {};
    }
    if (what == "down" || what == "up") {
      c_.kind = what == "down" ? Kind::MouseDown : Kind::MouseUp;
      if (w_.size() != 4) return "mouse " + what + " BUTTON";
      const std::string& b = w_[3];
      // The names map to the button indices 0 to 2, the same numbers that may be written directly.
      if (b == "left") c_.id = 0;
      else if (b == "right") c_.id = 1;
      else if (b == "middle") c_.id = 2;
      else if (!integer(b, c_.id) || c_.id < 0 || c_.id > 2)
        return "a mouse button (0..2, left, right, middle), not '" + b + "'";
      return {};
    }
    return "mouse at X Y, mouse move DX DY, mouse down BUTTON or mouse up BUTTON";
  }

  const std::vector<std::string>& w_;
  ScriptCommand& c_;
};

}  // namespace

namespace {

// The first comment line the runners write at the head of a recording.
bool isRecording(std::string_view text) {
  // Only text that opens with one of these lines gets the cut-short checks in parseInputScript; a
  // script written by hand may end as it likes.
  return text.starts_with("# recorded by game") || text.starts_with("# played by game-bot");
}

// The runners' last line: "# N steps", perhaps with more after it.
bool endsWithTrailer(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  // With the trailing line ends gone, the last line starts after the last remaining '\n', or at
  // the beginning when there is none.
  const std::size_t start = text.rfind('\n');
  std::string_view last = text.substr(start == std::string_view::npos ? 0 : start + 1);
  if (!last.starts_with("# ")) return false;
  last.remove_prefix(2);
  std::size_t digits = 0;
  while (digits < last.size() && std::isdigit(static_cast<unsigned char>(last[digits]))) ++digits;
  // "# 120 steps" has three digits followed by " steps" and passes; "# steps" has no digits and
  // does not.
  return digits > 0 && last.substr(digits).starts_with(" steps");
}

}  // namespace

// `out` is reset at the start. On failure it keeps the commands read before the bad line, so
// callers should go by the result and not by what `out` holds.
bool parseInputScript(std::string_view text, const std::string& fileName, InputScript& out, std::string& error) {
  out = InputScript{fileName, {}, {}};
  // Some editors start a UTF-8 file with a byte-order mark; it is not part of the first line.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (isRecording(text)) {
    // A line cut in the middle can still look valid: "mouse at 10 205" cut to "mouse at 10 20"
    // would parse with the wrong position. So an unfinished last line is dropped, whatever it
    // says.
    if (!text.empty() && text.back() != '\n') {
      const std::size_t end = text.rfind('\n');
      // Keeps everything up to and including the last '\n'. If there is none, nothing is left and
      // the script has no commands.
      text = text.substr(0, end == std::string_view::npos ? 0 : end + 1);
      out.warnings.push_back(fileName + ": the recording ends in the middle of a line; it plays without that line");
    }
    if (!endsWithTrailer(text))
      out.warnings.push_back(fileName +
                             ": the recording has no last line (\"# N steps\"): it was cut short and plays as far "
                             "as it goes");
  }
  double last = 0.0;
  long lastStep = 0;
  bool bySteps = false;
  int lineNo = 0;
  std::size_t pos = 0;
  // Runs while pos equals the size too, which yields one last empty line after a final '\n'; that
  // line is skipped. Once no '\n' is left, pos is set to size + 1 to end the loop.
  while (pos <= text.size()) {
    const std::size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    // Blank and comment lines are counted as well, so the number in an error matches the one an
    // editor shows.
    ++lineNo;
    const std::vector<std::string> w = words(line);
    if (w.empty()) continue;
    // Returns false so that a caller can set the error and leave the parse in one statement.
    auto fail = [&](const std::string& expected) {
      error = withVisibleNuls(fileName + ":" + std::to_string(lineNo) + ": expected " + expected);
      return false;
    };
    ScriptCommand c;
    c.line = lineNo;
    const bool stepStamp = w[0][0] == '@';
    // The first command decides which kind of stamp the file uses, and every later line is held to
    // it.
    if (out.commands.empty()) bySteps = stepStamp;
    if (stepStamp != bySteps)
      return fail(bySteps ? "a step stamp @N like the lines before" : "a time in seconds like the lines before");
    if (stepStamp) {
      int n = 0;
      // A bare "@" leaves an empty string after substr, which number refuses.
      if (!integer(w[0].substr(1), n) || n < 0) return fail("a step stamp @N (N 0 or more), not '" + w[0] + "'");
      // An equal step is allowed, so several commands can share one step and stay in file order.
      if (n < lastStep)
        return fail("a step not before the previous line's @" + std::to_string(lastStep) + ", not " + w[0]);
      // Lines stamped by step keep time at 0, and lines stamped by time keep step at -1; that is
      // how the two are told apart later.
      lastStep = c.step = n;
    } else {
      if (!number(w[0], c.time) || c.time < 0) return fail("a time in seconds (0 or more) first, not '" + w[0] + "'");
      if (c.time < last) {
        std::ostringstream s;
        s << "a time not before the previous line's " << last << ", not " << c.time;
        return fail(s.str());
      }
      last = c.time;
    }
    // Has to come before LineReader, which takes the verb from w[1].
    if (w.size() < 2) return fail("a command after the time");
    if (std::string expected = LineReader(w, c).read(); !expected.empty()) return fail(expected);
    out.commands.push_back(std::move(c));
  }
  return true;
}

// A file that cannot be read gives an error without a line number; after that, errors and warnings
// are parseInputScript's own.
bool loadInputScript(const std::string& file, InputScript& out, std::string& error) {
  std::string text, why;
  if (!readDataFile(file, text, why)) {
    error = file + ": " + why;
    return false;
  }
  return parseInputScript(text, file, out, error);
}

namespace {

// Nine significant digits bring any float back exactly.
std::string num(float v) {
  char buf[32];
  // For example 0.1f is written as 0.100000001, which reads back as the same float. The longest
  // result is well within the 32 characters.
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

std::string point(Vec2 p) { return num(p.x) + " " + num(p.y); }

}  // namespace

// Writes the forms LineReader::read accepts, without the stamp, which the caller has to put in
// front. A new Kind needs a case here and a branch there.
std::string formatCommand(const ScriptCommand& c) {
  const std::string id = std::to_string(c.id);
  switch (c.kind) {
    case Kind::Axis: return "axis " + c.name + " " + num(c.value);
    case Kind::ClearAxis: return "axis " + c.name + " clear";
    case Kind::KeyPress: return "key " + std::string(keyName(c.key));
    case Kind::KeyDown: return "keydown " + std::string(keyName(c.key));
    case Kind::KeyUp: return "keyup " + std::string(keyName(c.key));
    case Kind::TouchDown: return "touch down " + id + " " + point(c.from);
    case Kind::TouchMove: return "touch move " + id + " " + point(c.from);
    case Kind::TouchUp: return "touch up " + id + " " + point(c.from);
    case Kind::TouchCancel: return "touch cancel " + id;
    case Kind::Swipe: {
      char secs[32];
      // `seconds` is a double, and a double needs 17 significant digits to come back exactly where
      // a float needs nine.
      std::snprintf(secs, sizeof secs, "%.17g", c.seconds);
      return "swipe " + id + " " + point(c.from) + " " + point(c.to) + " " + secs;
    }
    case Kind::Tap: return "tap " + point(c.from);
    case Kind::MouseAt: return "mouse at " + point(c.from);
    case Kind::MouseMove: return "mouse move " + point(c.from);
    case Kind::MouseDown: return "mouse down " + id;
    case Kind::MouseUp: return "mouse up " + id;
    case Kind::Click: return "click " + c.name;
    case Kind::Slider: return "slider " + c.name + " " + num(c.value);
    case Kind::Screen: return "screen " + point(c.from);
    case Kind::Device: return std::string("device ") + (c.phone ? "phone" : "desktop");
    case Kind::AdvertClose: return "advert close";
    case Kind::PadConnect: return "pad connect";
    case Kind::PadDisconnect: return "pad disconnect";
    case Kind::PadDown: return "pad down " + std::string(padButtonName(c.padButton));
    case Kind::PadUp: return "pad up " + std::string(padButtonName(c.padButton));
    case Kind::PadStick: return std::string("pad stick ") + (c.id == 0 ? "left " : "right ") + point(c.from);
  }
  // Reached only by a kind that has no case above; the empty text would not parse as a command.
  return {};
}

}  // namespace eng::input
