// A level file from anywhere: loaded as the runner loads one (in the levels folder, so that it
// can include the real templates), then, when it is accepted, played for a few ticks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Setup.h"
#include "app/headless/HeadlessInput.h"
#include "app/headless/HeadlessServices.h"
#include "engine/Engine.h"
#include "engine/JsonFileCache.h"
#include "engine/LevelLoader.h"
#include "engine/prefs/Prefs.h"
#include "flow/Blackboard.h"
#include "fuzz/ReusedBulletMemory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string levels = std::string(WARRIOR_SOURCE_DIR) + "/levels";
  static const bool reused = (fuzzsupport::ReusedBulletMemory::install(), true);
  (void)reused;
  blackboard::resetAll();
  eng::Prefs prefs = eng::Prefs::inMemory();
  {
    eng::Engine engine;
    engine.setSeed(1);
    engine.setService<eng::Prefs>(&prefs);
    app::registerAll(engine);
    app::HeadlessServices services(engine, levels);
    app::HeadlessInput input(engine);
    static eng::JsonFileCache includes;  // the templates, parsed once for every input
    eng::LevelLoader loader(engine, &includes);
    eng::LoadResult loaded =
        loader.loadText(std::string_view(reinterpret_cast<const char*>(data), size), levels + "/fuzzed.json", 1);
    if (loaded) {
      engine.setScene(std::move(loaded.scene));
      for (int i = 0; i < 8 && !engine.quitRequested(); ++i) {
        input.beforeTick(0.02f);
        engine.tick(0.02f);
      }
    }
    engine.setService<eng::Prefs>(nullptr);
  }
  return 0;
}
