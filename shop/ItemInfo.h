#pragma once
// One entry of the shop catalogue, and the catalogue itself as the level data gives it.
//
// The catalogue's indices have fixed meanings the whole shop relies on (0 axe, 1 Mongol sword,
// 2 spears, 3 mace, 4 big sword, 5 herb, 6 health potion): what a purchase stores, which
// inventory marker it writes and which weapon code it equips all follow from the index. A level
// whose catalogue holds anything but those seven entries is refused when it loads, so no buy
// button can take gold for something the store cannot remember.
#include <string>
#include <vector>

#include "engine/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

struct ItemInfo {
  std::string ItemName;
  int ItemPrice = 0;
  eng::ui::Sprite ımage;
  // Only ever turned from false to true.
  bool ItemPurchase = false;
  // The item's object on the player character.
  eng::GameObject* ItemModel = nullptr;
  // The buy button of the entry's shop row; set when the shop list is built.
  eng::ui::Button* Buton = nullptr;

  ItemInfo() = default;
  ItemInfo(std::string ıtemName, int ıtemPrice, eng::ui::Sprite sprite, bool ıtemPurchase, eng::GameObject* ıtemmodel,
           eng::ui::Button* button)
      : ItemName(std::move(ıtemName)),
        ItemPrice(ıtemPrice),
        ımage(std::move(sprite)),
        ItemPurchase(ıtemPurchase),
        ItemModel(ıtemmodel),
        Buton(button) {}

  static void reflect(eng::Fields<ItemInfo>& f) {
    f.field("ItemName", &ItemInfo::ItemName)
        .field("ItemPrice", &ItemInfo::ItemPrice)
        .field("ımage", &ItemInfo::ımage)
        .field("ItemPurchase", &ItemInfo::ItemPurchase)
        .field("ItemModel", &ItemInfo::ItemModel)
        .field("Buton", &ItemInfo::Buton);
  }
};

namespace shop {

// The catalogue indices.
inline constexpr int kAxe = 0;
inline constexpr int kMongolSword = 1;
inline constexpr int kSpears = 2;
inline constexpr int kMace = 3;
inline constexpr int kBigSword = 4;
inline constexpr int kHerb = 5;
inline constexpr int kHealthPotion = 6;
inline constexpr int kCatalogueSize = 7;

// What a level's catalogue must be, in the words of a load error.
inline constexpr const char* kCatalogueExpected =
    "the shop's seven catalogue entries in their fixed order (0 axe, 1 Mongol sword, 2 spears, 3 mace, "
    "4 big sword, 5 herb, 6 health potion)";

}  // namespace shop

namespace eng {
// The catalogue list: its entries as records, then the checks that keep every purchase storable.
template <> struct FieldCodec<std::vector<ItemInfo>> {
  static bool load(std::vector<ItemInfo>& v, const Json& j, LoadContext& ctx);
  static void remap(std::vector<ItemInfo>& v, const RefMap& m) {
    for (ItemInfo& e : v) FieldCodec<ItemInfo>::remap(e, m);
  }
};
}  // namespace eng
