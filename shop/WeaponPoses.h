#pragma once
// Where each melee weapon sits, relative to its holster or to the right hand: local position and
// Euler angles in degrees. Angles past 360 are the weapons' own and are used unchanged.
#include "engine/Math.h"

namespace shop {

enum class Weapon { ComboSword, BigSword, MongolSword, Axe, Mace };

struct Pose {
  eng::Vec3 position;
  eng::Vec3 rotation;
};

// At the holster (kilifleg for the swords, axeleg for the axe and the mace).
constexpr Pose holsterPose(Weapon w) {
  switch (w) {
    case Weapon::ComboSword:
    case Weapon::BigSword: return {{0.834f, -0.204f, -2.903f}, {-6.88f, 686.519f, -444.977f}};
    case Weapon::MongolSword: return {{1.52f, -0.35f, -4.01f}, {6.51f, 146.371f, 84.895f}};
    case Weapon::Axe: return {{1.050865f, 2.939352f, -0.2445445f}, {108.883f, -310.811f, 42.87399f}};
    case Weapon::Mace: return {{0.72f, 2.49f, -0.37f}, {-16.549f, -177.433f, 194.072f}};
  }
  return {};
}

// The combo sword sheathed by the draw and sheath toggle sits a little deeper.
inline constexpr Pose kComboSheathed{{1.097f, -0.257f, -3.342f}, {-5.75f, 686.638f, -445.041f}};

// In the right hand (sagel).
constexpr Pose handPose(Weapon w) {
  switch (w) {
    case Weapon::ComboSword:
    case Weapon::BigSword: return {{-0.42f, 1.05f, 0.29f}, {-23.765f, 638.078f, -442.501f}};
    case Weapon::MongolSword: return {{0.2f, 0.66f, 0.22f}, {1111.913f, -622.817f, 82.04f}};
    case Weapon::Axe: return {{-1.73f, 1.3f, 0.66f}, {195.608f, -257.128f, -66.513f}};
    case Weapon::Mace: return {{-2.56f, 1.71f, 0.67f}, {-170.922f, 7.825989f, 467.369f}};
  }
  return {};
}

}  // namespace shop
