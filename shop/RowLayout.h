#pragma once
// Rows copied from one template all land where the template was; a list puts each one below the
// rows before it. A row without a rectangle stays where it is.
namespace eng {
class GameObject;
}

namespace shop {

// Moves `row` down by `place` row heights and a small gap.
void placeRow(eng::GameObject& row, int place);

}  // namespace shop
