#pragma once
// Scripted input for headless runs: a small line-based file of timed commands.
//
//   # comment (from a '#' at the start of a word to the end of the line)
//   TIME COMMAND ARGUMENTS
//
// TIME is seconds since the run started (unscaled time), not decreasing from line to line;
// or @N, the run's step N (steps of one physics step's length of real time, counted from 0),
// which is how recorded games are stamped. A file uses one kind of stamp throughout.
// Positions are screen pixels, origin at the bottom left, y up. Commands:
//   axis NAME VALUE            hold an axis ("Horizontal", "Vertical", "Mouse X", "Mouse Y")
//   axis NAME clear            give the axis back to the keyboard and mouse
//   key K                      press K this tick and release it the next ("R", "Space", ...)
//   keydown K / keyup K        hold / release K
//   touch down ID X Y          a finger goes down (also: move, up)
//   touch cancel ID            the platform takes the finger away
//   swipe ID X0 Y0 X1 Y1 S     finger down at (X0, Y0), moved on every tick, up at (X1, Y1) after S seconds
//   tap X Y                    a finger down this tick and up the next
//   mouse at X Y               the mouse pointer moves to (X, Y)
//   mouse move DX DY           the mouse moves by (DX, DY) ("Mouse X" / "Mouse Y")
//   mouse down B / mouse up B  button 0 (or left), 1 (right), 2 (middle)
//   click PATH                 click the button at the object path ("/Canvas/Shop/Buy")
//   slider PATH VALUE          set the slider at the object path, as a drag would
//   screen W H                 the screen (window) is W x H pixels from now on
//   device desktop|phone       the controls laid out for a desktop or a phone from now on
//   advert close               the close button of the advert on screen is pressed
//   pad connect / pad disconnect   a gamepad is plugged in / pulled out
//   pad down B / pad up B      hold / release pad button B (a b x y back start lb rb up down left right)
//   pad stick left|right X Y   a stick held at (X, Y), each -1..1, y up
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/input/Key.h"
#include "engine/input/Pad.h"

namespace eng::input {

struct ScriptCommand {
  enum class Kind {
    Axis,
    ClearAxis,
    KeyPress,
    KeyDown,
    KeyUp,
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    Swipe,
    Tap,
    MouseAt,
    MouseMove,
    MouseDown,
    MouseUp,
    Click,
    Slider,
    Screen,
    Device,
    AdvertClose,
    PadConnect,
    PadDisconnect,
    PadDown,
    PadUp,
    PadStick,
  };
  double time = 0.0;
  long step = -1;  // @N stamps; -1 for lines stamped by time
  int line = 0;
  Kind kind = Kind::Axis;
  std::string name;  // axis name or object path
  Key key = Key::A;
  int id = 0;                 // touch id or mouse button
  Vec2 from{0.0f}, to{0.0f};  // also the screen size
  bool phone = false;         // of a device line
  float value = 0.0f;
  double seconds = 0.0;  // of a swipe
  PadButton padButton = PadButton::A;
};

struct InputScript {
  std::string file;
  std::vector<ScriptCommand> commands;  // in file order
  // What was wrong but did not stop it from playing (a recording cut short), for the log.
  std::vector<std::string> warnings;
};

// False with `error` as "FILE:LINE: what was expected" for a bad line. A UTF-8 byte-order mark
// at the start is skipped. A recording (its first line as the runners write it) cut short, by a
// full disk or a killed game, plays as far as it is whole: a last line without its end is left
// out, and that or a missing last comment ("# N steps") is among `warnings`.
bool parseInputScript(std::string_view text, const std::string& fileName, InputScript& out, std::string& error);
bool loadInputScript(const std::string& file, InputScript& out, std::string& error);
// The command as a script line without its stamp ("keydown R", "mouse at 10.5 20"); numbers
// are written so that reading them back gives the same values.
std::string formatCommand(const ScriptCommand& command);

}  // namespace eng::input
