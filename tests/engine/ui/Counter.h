#pragma once
// A component whose operations count their calls, a target for bound calls.
#include "engine/Reflection.h"
#include "engine/ui/PointerEvent.h"

namespace testing_support {

struct Counter : eng::Component {
  int hits = 0;
  int others = 0;
  void Hit() { ++hits; }
  void Other() { ++others; }
  static void reflect(eng::TypeBuilder<Counter>& t) { t.op("Hit", &Counter::Hit).op("Other", &Counter::Other); }
};

// Records the pointer events it receives.
struct PointerLog : eng::Component {
  struct Entry {
    char what;  // 'd' down, 'u' up
    eng::PointerEvent event;
  };
  std::vector<Entry> entries;
  void onPointerDown(const eng::PointerEvent& e) override { entries.push_back({'d', e}); }
  void onPointerUp(const eng::PointerEvent& e) override { entries.push_back({'u', e}); }
};

}  // namespace testing_support
