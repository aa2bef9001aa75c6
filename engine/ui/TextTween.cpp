/*
 * Builds the in-between text of a tween and drives it frame by frame. The routine turns elapsed
 * scene time into a fraction, eases it and hands it to a builder that holds no state, so each
 * frame's text depends only on the two texts, the progress, the options and the random draws. Both
 * texts are split into tokens first, which lets tags pass through uncounted while characters are
 * counted and replaced.
 */
#include "engine/ui/TextTween.h"

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ui/RichText.h"

namespace eng::ui {

namespace {
constexpr std::string_view kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kLower = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kNumerals = "0123456789";
constexpr std::string_view kAll = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$%&*+?@";
// Within this much of the end the tween counts as done, so summed frame times land on it.
constexpr double kEndSlack = 1e-6;
}  // namespace

float applyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
  }
  // Only a value outside the enumerators gets here, and it eases linearly.
  return t;
}

std::string_view scrambleSet(const TextTweenOptions& options) {
  switch (options.scramble) {
    case ScrambleMode::None: return {};
    case ScrambleMode::Uppercase: return kUpper;
    case ScrambleMode::Lowercase: return kLower;
    case ScrambleMode::Numerals: return kNumerals;
    case ScrambleMode::All: return kAll;
    // The view points into the options' own string, so the options must outlive it. An empty
    // custom set falls back to the full one.
    case ScrambleMode::Custom: return options.scrambleChars.empty() ? kAll : std::string_view(options.scrambleChars);
  }
  return {};
}

std::string tweenedText(std::string_view from, std::string_view to, float progress, const TextTweenOptions& options,
                        Random& random) {
  const std::vector<RichToken> target = tokenizeRichText(to, options.richText);
  const std::size_t total = static_cast<std::size_t>(
      std::count_if(target.begin(), target.end(), [](const RichToken& t) { return !t.isTag(); }));
  // With 5 characters, progress 0.5 gives floor(2.5) = 2 revealed; the last one appears only at
  // progress 1.
  const auto revealed =
      std::min(total, static_cast<std::size_t>(std::floor(std::clamp(progress, 0.0f, 1.0f) * float(total))));
  std::string out;
  std::size_t shown = 0;
  for (const RichToken& t : target) {
    // Stopping at the first unrevealed character, not right after the last revealed one, lets the
    // tags between them through. At full reveal nothing stops the loop, so closing tags come out
    // too.
    if (!t.isTag() && shown == revealed) break;
    out += t.text;
    if (!t.isTag()) ++shown;
  }
  const std::string_view set = scrambleSet(options);
  if (!set.empty()) {
    for (std::size_t i = revealed; i < total; ++i)
      out += set[static_cast<std::size_t>(random.range(0, int(set.size())))];
    return out;
  }
  // The starting text's surplus characters (when it is longer) give way as the tween goes on.
  std::vector<std::string_view> old;
  for (const RichToken& t : tokenizeRichText(from, options.richText))
    if (!t.isTag()) old.push_back(t.text);
  std::size_t limit = total;
  // From 10 characters to 4 at progress 0.5, the limit is 10 - 3 = 7: two new characters show,
  // then old ones 2 to 6.
  if (old.size() > total)
    limit = old.size() -
            static_cast<std::size_t>(std::lround(float(old.size() - total) * std::clamp(progress, 0.0f, 1.0f)));
  for (std::size_t i = revealed; i < std::min(limit, old.size()); ++i) out += old[i];
  return out;
}

Routine tweenText(Scene& scene, std::function<std::string()> get, std::function<void(const std::string&)> set,
                  std::string to, float seconds, TextTweenOptions options) {
  const double start = scene.clock().time;
  const std::string from = get ? get() : std::string();
  for (;;) {
    const double elapsed = scene.clock().time - start;
    // Written as a negation so that a NaN duration ends at once, as zero and negative ones do,
    // before the division below.
    if (!(seconds > 0.0f) || elapsed + kEndSlack >= seconds) break;
    set(tweenedText(from, to, applyEase(options.ease, static_cast<float>(elapsed / seconds)), options, scene.random()));
    co_await nextFrame();
  }
  set(to);
}

}  // namespace eng::ui
