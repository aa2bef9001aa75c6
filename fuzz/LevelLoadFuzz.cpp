// A level file from anywhere, only read: parsed and checked as the loader checks a level (its
// includes, templates, references and every component's fields), the scene built and dropped
// without running. Fast, so that it covers the reading code far more often than fuzz_level,
// which also plays what it accepts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/Setup.h"
#include "app/headless/HeadlessInput.h"
#include "app/headless/HeadlessServices.h"
#include "engine/Engine.h"
#include "engine/JsonFileCache.h"
#include "engine/LevelLoader.h"
#include "engine/prefs/Prefs.h"
#include "fuzz/ReusedBulletMemory.h"

namespace {

// One engine for every input: loading reads the registered types and services, never changes
// them, and a refused or dropped scene leaves nothing behind. The files a level includes are
// parsed once (the templates are most of a whole level's JSON); each input still has what it
// includes checked, collected and built as on a first load.
struct Loader {
  const std::string levels = std::string(WARRIOR_SOURCE_DIR) + "/levels";
  eng::JsonFileCache includes;
  eng::Prefs prefs = eng::Prefs::inMemory();
  eng::Engine engine;
  std::unique_ptr<app::HeadlessServices> services;
  std::unique_ptr<app::HeadlessInput> input;
  Loader() {
    fuzzsupport::ReusedBulletMemory::install(fuzzsupport::ReusedBulletMemory::Clearing::FreshOnly);
    engine.setSeed(1);
    engine.setService<eng::Prefs>(&prefs);
    app::registerAll(engine);
    services = std::make_unique<app::HeadlessServices>(engine, levels);
    input = std::make_unique<app::HeadlessInput>(engine);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Loader* loader = new Loader;  // lives to the end of the process
  eng::LevelLoader(loader->engine, &loader->includes)
      .loadText(std::string_view(reinterpret_cast<const char*>(data), size), loader->levels + "/fuzzed.json", 1);
  return 0;
}
