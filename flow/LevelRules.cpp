/*
 * Pure functions that bring stored or requested numbers and texts into the range the game can use.
 */
#include "flow/LevelRules.h"
#include "engine/text/Shown.h"

#include <limits>

namespace flow {

int continueIndex(std::optional<int> storedLevel) {
  if (storedLevel && isGameLevel(*storedLevel)) return *storedLevel;
  return kFirstLevel;
}

int destinationIndex(int requested, int sceneCount) {
  // With 7 scenes, indices 0 to 6 pass through unchanged, while -1 and 7 give the main menu.
  if (requested < 0 || requested >= sceneCount || requested > kLastLevel) return kMainMenu;
  return requested;
}

std::string levelEndLabel(int nextIndex) {
  if (nextIndex > kLastLevel) return eng::text::N_("Bölüm Sonu");
  return eng::text::format(eng::text::N_("{0}.Bölüm"), {std::to_string(nextIndex)});
}

int addGold(int total, int amount) {
  // Summed in 64 bits, since int overflow is undefined: 2147483647 + 1 becomes 2147483648 here and
  // is then held at 2147483647.
  long long sum = static_cast<long long>(total) + amount;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

std::optional<int> qualityLevelOf(std::string_view preset) {
  // The match is exact and case-sensitive: "low" gives no level.
  if (preset == "Low") return 0;
  if (preset == "Medium") return 2;
  if (preset == "High") return 5;
  return std::nullopt;
}

}  // namespace flow
