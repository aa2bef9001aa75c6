#include "shop/ItemInfo.h"

namespace eng {

bool FieldCodec<std::vector<ItemInfo>>::load(std::vector<ItemInfo>& v, const Json& j, LoadContext& ctx) {
  if (!j.is_array()) return ctx.fail("a list");
  if (j.size() != static_cast<std::size_t>(shop::kCatalogueSize)) return ctx.fail(shop::kCatalogueExpected);
  v.clear();
  v.resize(j.size());  // sized first: the entries' references are resolved into this storage later
  for (std::size_t i = 0; i < j.size(); ++i) {
    ctx.push(i);
    bool ok = FieldCodec<ItemInfo>::load(v[i], j[i], ctx);
    if (ok && v[i].ItemPrice < 0) {
      // A negative price would pay the player for buying.
      ctx.push("ItemPrice");
      ok = ctx.fail("a price of 0 gold or more");
      ctx.pop();
    }
    ctx.pop();
    if (!ok) return false;
  }
  return true;
}

}  // namespace eng
