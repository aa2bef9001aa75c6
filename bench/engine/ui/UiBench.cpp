// Cost of the user interface per frame: gathering what to draw and finding the widget under
// a pointer, for a menu of list rows like the shop's.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Root.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"

namespace {

using eng::Vec2;

// A root with `rows` rows of six widgets each (picture, price, button with caption, ...).
eng::Scene& buildMenu(eng::Engine& engine, int rows) {
  // The interface types are registered before any widget is added below.
  eng::ui::registerUi(engine);
  auto scene = engine.makeScene("menu");
  eng::GameObject& canvas = scene->create("Canvas");
  canvas.addComponent<eng::ui::Root>();
  for (int r = 0; r < rows; ++r) {
    eng::GameObject& row = scene->create("Row", &canvas.transform());
    auto& rect = row.addComponent<eng::ui::Rect>();
    rect.setAnchors({0, 1}, {1, 1});
    rect.setSize({0, 40});
    // Rows are anchored to the top edge and go down by their height of 40: row 2 has the offset
    // -80.
    rect.setOffset({0, -40.0f * float(r)});
    row.addComponent<eng::ui::Image>();
    for (int c = 0; c < 6; ++c) {
      eng::GameObject& cell = scene->create("Cell", &row.transform());
      auto& cr = cell.addComponent<eng::ui::Rect>();
      cr.setAnchors({c / 6.0f, 0}, {(c + 1) / 6.0f, 1});
      cr.setSize({-4, -4});
      if (c == 3) cell.addComponent<eng::ui::Button>();
      // Odd cells get a label and even ones a picture; cell 3 gets its label on top of the button
      // added above.
      if (c % 2) cell.addComponent<eng::ui::Label>().setText("<color=#FFD700>120</color> altın");
      else cell.addComponent<eng::ui::Image>();
    }
  }
  engine.setScene(std::move(scene));
  engine.tick(0.02f);
  // The local pointer was given away to setScene, so the scene is fetched back from the engine,
  // which must outlive the reference.
  return *engine.scene();
}

void GatherUi(benchmark::State& state) {
  eng::Engine engine;
  eng::Scene& scene = buildMenu(engine, int(state.range(0)));
  // Kept outside the loop so that its storage can be reused from one gather to the next.
  std::vector<eng::ui::UiDrawItem> items;
  for (auto _ : state) {
    eng::ui::gatherUi(scene, items);
    benchmark::DoNotOptimize(items.data());
  }
  // Takes the size of the last gather for all iterations, which holds because the menu does not
  // change between them.
  state.SetItemsProcessed(state.iterations() * std::int64_t(items.size()));
}
BENCHMARK(GatherUi)->Arg(10)->Arg(100);

void HitTest(benchmark::State& state) {
  eng::Engine engine;
  eng::Scene& scene = buildMenu(engine, int(state.range(0)));
  auto& ui = scene.module<eng::ui::UiSystem>();
  float y = 0.0f;
  for (auto _ : state) {
    // The pointer goes down in steps of 13 to 702, the first value above 700, and then back to 0:
    // 55 heights in turn, so the lookups do not all hit the same spot.
    y = y > 700.0f ? 0.0f : y + 13.0f;
    benchmark::DoNotOptimize(ui.eventTarget(Vec2(700.0f, y)));
  }
}
BENCHMARK(HitTest)->Arg(10)->Arg(100);

}  // namespace
