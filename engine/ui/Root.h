#pragma once
// The top of a widget tree. Its widgets are laid out in reference units, in a reference
// resolution (1280 x 720 unless the level data says otherwise), and the whole tree is scaled
// to the screen: the scale is the geometric blend, by `match`, of screen width / reference
// width (match 0) and screen height / reference height (match 1). The root's own area is the
// whole screen in reference units, so anchored widgets follow the screen's edges.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflection.h"

namespace eng::ui {

class Root : public Component {
 public:
  Vec2 referenceResolution() const { return reference_; }
  void setReferenceResolution(Vec2 r) { reference_ = r; }
  float match() const { return match_; }
  void setMatch(float m) { match_ = m; }

  // Screen pixels per reference unit.
  float scale() const;
  // The screen in reference units.
  Vec2 size() const;

  void onBeforeCreate() override;

  static void reflect(TypeBuilder<Root>& t) {
    t.field("referenceResolution", &Root::reference_).field("match", &Root::match_);
  }

 private:
  Vec2 usableReference() const;

  Vec2 reference_{1280.0f, 720.0f};
  float match_ = 0.5f;
};

}  // namespace eng::ui
