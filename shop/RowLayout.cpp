/*
 * Shifts a copied row from its current offset, so it runs once per fresh copy; a second call would
 * move it again.
 */
#include "shop/RowLayout.h"

#include "engine/GameObject.h"
#include "engine/ui/Rect.h"

namespace shop {

namespace {
constexpr float kGap = 6.0f;
}

void placeRow(eng::GameObject& row, int place) {
  auto* rect = row.component<eng::ui::Rect>();
  if (!rect || place <= 0) return;
  eng::Vec2 offset = rect->offset();
  // Rows 54 high at place 2 drop by 2 * (54 + 6) = 120; place 0 keeps the template's spot.
  offset.y -= static_cast<float>(place) * (rect->size().y + kGap);
  rect->setOffset(offset);
}

}  // namespace shop
