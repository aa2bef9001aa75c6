#pragma once
// A tween of a text value: the target text is revealed character by character over a
// duration of game time, and the characters not yet revealed show as random characters of
// a scramble set. At the end the text is exactly the target.
//
// Progress p (after easing) reveals the first round-down(p x N) of the target's N characters
// (tags of rich text come with the characters they precede and are never scrambled). The
// positions after them, up to N, show scramble characters, drawn again every frame from the
// scene's random source; without scrambling they show the starting text's characters at
// those positions, where it has any (its surplus characters, when longer, give way
// evenly over the tween).
#include <functional>
#include <string>
#include <string_view>

#include "engine/Routine.h"

namespace eng {
class Random;
class Scene;
}  // namespace eng

namespace eng::ui {

enum class ScrambleMode { None, Uppercase, Lowercase, Numerals, All, Custom };
enum class Ease { Linear, OutQuad, InOutQuad };

struct TextTweenOptions {
  ScrambleMode scramble = ScrambleMode::None;
  std::string scrambleChars{};  // for Custom (ASCII)
  Ease ease = Ease::OutQuad;
  bool richText = true;  // tags are kept whole rather than revealed letter by letter
};

float applyEase(Ease ease, float t);
// The characters a scramble mode draws from ("All": letters of both cases, digits and a few signs).
std::string_view scrambleSet(const TextTweenOptions& options);

// The tweened text at eased progress `progress` (0..1).
std::string tweenedText(std::string_view from, std::string_view to, float progress, const TextTweenOptions& options,
                        Random& random);

// A routine (start it with Component::startRoutine) that reads the start value through
// `get` and writes every frame's text through `set`, from now for `seconds` of game time.
Routine tweenText(Scene& scene, std::function<std::string()> get, std::function<void(const std::string&)> set,
                  std::string to, float seconds, TextTweenOptions options = {});

}  // namespace eng::ui
