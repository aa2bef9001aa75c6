#pragma once
// The rules of progression that need no scene: which build indices are playable levels,
// where continue goes, what the end-of-level button says, how gold adds up and which quality
// level a stored preset names.
#include <optional>
#include <string>
#include <string_view>

namespace flow {

inline constexpr int kMainMenu = 0;
inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 6;

inline bool isGameLevel(int buildIndex) { return buildIndex >= kFirstLevel && buildIndex <= kLastLevel; }

// Where continue goes: the stored level when there is a playable one, the first level otherwise.
int continueIndex(std::optional<int> storedLevel);

// Where a requested scene change really goes: past the last level, or to an index that does
// not exist, the main menu.
int destinationIndex(int requested, int sceneCount);

// The label of the end-of-level button once the level is won: "Bölüm Sonu" after the last
// level, otherwise the next build index followed by ".Bölüm" ("3.Bölüm").
std::string levelEndLabel(int nextIndex);

// total + amount, held at the ends of the 32-bit range instead of wrapping round.
int addGold(int total, int amount);

// The quality level of a stored preset text ("Low" 0, "Medium" 2, "High" 5); none for others.
std::optional<int> qualityLevelOf(std::string_view preset);

}  // namespace flow
