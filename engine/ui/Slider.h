#pragma once
// A slider: a value between min and max, set by pressing and dragging along the slider's
// rectangle (in `direction`), by a script or by code. A change runs the calls bound in the
// level data, then the listeners added by code with the new value (each ends with its owner,
// see engine/Listeners.h).
//
//   {"type": "Slider", "value": 0.8, "min": 0, "max": 1, "direction": "leftToRight",
//    "fill": "./Fill", "handle": "./Handle",
//    "onChange": [{"target": "/Menu", "component": "Settings", "op": "SetVolume"}]}
//
// `fill` and `handle` (optional Rects) show the value: the fill's anchors span 0..value,
// the handle's anchors sit at the value; both along the direction.
#include <functional>
#include <vector>

#include "engine/Listeners.h"
#include "engine/ui/BoundCall.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Selectable.h"

namespace eng::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  float value() const { return value_; }
  float min() const { return min_; }
  float max() const { return max_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  SliderDirection direction() const { return direction_; }
  // Held within min..max (rounded with wholeNumbers); a change notifies.
  void setValue(float v);
  // The same without notifying.
  void setValueSilently(float v);
  void setRange(float min, float max);
  // 0 at min, 1 at max.
  float normalizedValue() const;
  void setNormalizedValue(float t) { setValue(min_ + t * (max_ - min_)); }
  // The value under a screen point, as a press or drag there gives it.
  float valueAt(Vec2 screenPoint) const;

  using ListenerId = Listeners<float>::Id;
  ListenerId addListener(ListenerOwner owner, std::function<void(float)> fn) {
    return listeners_.add(std::move(owner), std::move(fn));
  }
  bool removeListener(ListenerId id) { return listeners_.remove(id); }
  void removeAllListeners() { listeners_.clear(); }
  const std::vector<BoundCall>& boundCalls() const { return onChange_; }

  void onCreate() override;

  static void reflect(TypeBuilder<Slider>& t) {
    reflectSelectable(t);
    t.field("value", &Slider::value_)
        .field("min", &Slider::min_)
        .field("max", &Slider::max_)
        .field("wholeNumbers", &Slider::wholeNumbers_)
        .field("direction", &Slider::direction_)
        .field("fill", &Slider::fill_)
        .field("handle", &Slider::handle_)
        .field("onChange", &Slider::onChange_);
  }

 protected:
  void whenPressed(const PointerEvent& e) override { setValue(valueAt(e.position)); }
  void whenDragged(const PointerEvent& e) override { setValue(valueAt(e.position)); }

 private:
  float held(float v) const;
  void showValue();

  float value_ = 0.0f;
  float min_ = 0.0f;
  float max_ = 1.0f;
  bool wholeNumbers_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Rect* fill_ = nullptr;
  Rect* handle_ = nullptr;
  std::vector<BoundCall> onChange_;
  Listeners<float> listeners_;
};

}  // namespace eng::ui

namespace eng {
// "leftToRight", "rightToLeft", "bottomToTop" or "topToBottom".
template <> struct FieldCodec<ui::SliderDirection> {
  static bool load(ui::SliderDirection& v, const Json& j, LoadContext& ctx);
};
}  // namespace eng
