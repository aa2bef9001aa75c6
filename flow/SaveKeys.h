#pragma once
// Everything the game remembers between runs: the keys of the preferences store, the kind of
// value each holds, what a read of an absent key gives, the markers that mean "owned" or "has an
// inventory slot", and the weapon codes. Every key string of the game is written here and only
// here; code elsewhere names the constant.
#include <array>
#include <cstdint>
#include <string_view>
#include <variant>

namespace keys {

// The player's gold, written with the new total after every change.
inline constexpr std::string_view Gold = "Gold";
// Build index of the scene to continue from.
inline constexpr std::string_view Level = "Level";
// The last graphics preset chosen: QualityLow, QualityMedium or QualityHigh.
inline constexpr std::string_view Quality = "Quality";
// Present once the tutorial is completed; only its presence matters.
inline constexpr std::string_view Tutorial = "Tutorial";
// Catalogue entries 0, 1, 3 and 4 bought; each holds its marker below when owned.
inline constexpr std::string_view Purchase0 = "Purchase0";
inline constexpr std::string_view Purchase1 = "Purchase1";
inline constexpr std::string_view Purchase3 = "Purchase3";
inline constexpr std::string_view Purchase4 = "Purchase4";
// Catalogue entries with an inventory slot; each holds its marker below when it has one.
inline constexpr std::string_view Envanteraxe = "Envanteraxe";
inline constexpr std::string_view Envanter1 = "Envanter1";
inline constexpr std::string_view Envanter2 = "Envanter2";
inline constexpr std::string_view Envanter3 = "Envanter3";
inline constexpr std::string_view Envanter4 = "Envanter4";
// Presses of the spear buy button.
inline constexpr std::string_view Tekseferlik = "Tekseferlik";
// Spears carried. "Mızrak" with the dotless ı (U+0131).
inline constexpr std::string_view Mizrak = "Mızrak";
// Herb potions held.
inline constexpr std::string_view Ot = "Ot";
// Health potions held. "İksir" with the capital dotted İ (U+0130).
inline constexpr std::string_view Iksir = "İksir";
// Code of the equipped weapon (namespace weapon below).
inline constexpr std::string_view CurrentWeapon = "CurrentWeapon";

// The Turkish letters must reach the store as these exact UTF-8 bytes, whatever the editor did.
static_assert(Mizrak == std::string_view("M\xC4\xB1zrak"));
static_assert(Iksir == std::string_view("\xC4\xB0ksir"));

// What the purchase keys hold when the item is owned. Owned means exactly equal (==) to the
// 32-bit float marker; any other number, 0.0 included, means not owned.
inline constexpr float Purchase0Owned = 0.1f;
inline constexpr float Purchase1Owned = 0.2f;
inline constexpr float Purchase3Owned = 0.4f;
inline constexpr float Purchase4Owned = 0.5f;

// What the inventory keys hold when the entry has a slot; any other number means no slot.
inline constexpr std::int32_t EnvanteraxeSlot = 30;
inline constexpr std::int32_t Envanter1Slot = 1;
inline constexpr std::int32_t Envanter2Slot = 2;
inline constexpr std::int32_t Envanter3Slot = 3;
inline constexpr std::int32_t Envanter4Slot = 4;

// The texts stored under Quality and Tutorial.
inline constexpr std::string_view QualityLow = "Low";
inline constexpr std::string_view QualityMedium = "Medium";
inline constexpr std::string_view QualityHigh = "High";
inline constexpr std::string_view TutorialDone = "Value";

// The most of each count the game keeps; a store edited by hand or damaged may hold any number,
// and is read as the nearest count in 0..the bound, with a warning. Each level makes one spear
// object per spear carried, so spears stay few: the shop sells none past the bound either.
inline constexpr std::int32_t MaxSpears = 20;
inline constexpr std::int32_t MaxPotions = 999;
// Presses of the spear button: only the first one matters; the bound keeps the counter from
// overflowing.
inline constexpr std::int32_t MaxTekseferlik = 1000000;

// Continue loads this build index while Level is absent.
inline constexpr std::int32_t LevelWhenAbsent = 1;

// Codes stored under CurrentWeapon. A code outside these selects no weapon.
namespace weapon {
inline constexpr std::int32_t None = 0;         // also what an absent key reads as
inline constexpr std::int32_t MongolSword = 1;  // catalogue entry 1
inline constexpr std::int32_t BigSword = 2;     // catalogue entry 4
inline constexpr std::int32_t Axe = 3;          // catalogue entry 0
inline constexpr std::int32_t Mace = 4;         // catalogue entry 3
inline constexpr std::int32_t Spears = 5;       // catalogue entry 2
inline constexpr std::int32_t ComboSword = 30;  // the starting sword
}  // namespace weapon

enum class Kind : std::uint8_t { Integer, Real, Text };

// What a read of an absent key gives; its alternative matches the key's kind.
using Absent = std::variant<std::int32_t, float, std::string_view>;

struct KeyInfo {
  std::string_view name;
  Kind kind;
  Absent absent;
};

// Every key, with its kind and what it reads as when absent. Tekseferlik is read with the shop
// counter's current value as the default, 0 on a fresh shop; Quality and Tutorial are only read
// when present.
inline constexpr std::array<KeyInfo, 18> All{{
    {Gold, Kind::Integer, std::int32_t{0}},
    {Level, Kind::Integer, LevelWhenAbsent},
    {Quality, Kind::Text, std::string_view{}},
    {Tutorial, Kind::Text, std::string_view{}},
    {Purchase0, Kind::Real, 0.0f},
    {Purchase1, Kind::Real, 0.0f},
    {Purchase3, Kind::Real, 0.0f},
    {Purchase4, Kind::Real, 0.0f},
    {Envanteraxe, Kind::Integer, std::int32_t{0}},
    {Envanter1, Kind::Integer, std::int32_t{0}},
    {Envanter2, Kind::Integer, std::int32_t{0}},
    {Envanter3, Kind::Integer, std::int32_t{0}},
    {Envanter4, Kind::Integer, std::int32_t{0}},
    {Tekseferlik, Kind::Integer, std::int32_t{0}},
    {Mizrak, Kind::Integer, std::int32_t{0}},
    {Ot, Kind::Integer, std::int32_t{0}},
    {Iksir, Kind::Integer, std::int32_t{0}},
    {CurrentWeapon, Kind::Integer, weapon::None},
}};

// The entry of a key name; null for a name that is not a key of the game.
constexpr const KeyInfo* find(std::string_view name) {
  for (const KeyInfo& k : All)
    if (k.name == name) return &k;
  return nullptr;
}

namespace detail {
constexpr bool tableIsSound() {
  for (std::size_t i = 0; i < All.size(); ++i) {
    if (All[i].absent.index() != static_cast<std::size_t>(All[i].kind)) return false;
    for (std::size_t j = i + 1; j < All.size(); ++j)
      if (All[i].name == All[j].name) return false;
  }
  return true;
}
static_assert(tableIsSound(), "each key once, and its absent value of its own kind");
}  // namespace detail

}  // namespace keys
