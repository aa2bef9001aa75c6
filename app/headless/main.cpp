// game-headless: runs a level without a window, as fast as the machine allows, and prints
// the event log. Same level, seed and input script: same output.
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/DataPaths.h"
#include "app/Setup.h"
#include "app/StateDigest.h"
#include "app/Version.h"
#include "app/headless/HeadlessInput.h"
#include "app/headless/HeadlessOptions.h"
#include "app/headless/HeadlessServices.h"
#include "engine/Engine.h"
#include "engine/LevelLoader.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/Navigation.h"
#include "engine/prefs/Prefs.h"

namespace {

void printEntry(const eng::LogEntry& e, bool quiet) {
  if (e.level == eng::LogLevel::Event) {
    std::printf("[%9.3f] %s %s\n", e.time, e.kind.c_str(), e.text.c_str());
    return;
  }
  if (quiet && e.level == eng::LogLevel::Info) return;
  std::fprintf(stderr, "[%9.3f] %s: %s\n", e.time, std::string(eng::toString(e.level)).c_str(), e.text.c_str());
}

// Loads every scene of the build table once, from a fresh store, so that each level's mesh is
// built and written to `folder` (scenes without agents build none). Fails when there is no
// scene to load, a scene does not load or a mesh cannot be built or written.
int bakeNavMeshes(const std::string& folder, const std::string& levels) {
  eng::Engine engine;
  engine.log().setEcho([](const eng::LogEntry& e) {
    if (e.level != eng::LogLevel::Event) printEntry(e, false);
  });
  eng::Prefs prefs = eng::Prefs::inMemory();
  engine.setService<eng::Prefs>(&prefs);
  app::registerAll(engine);
  app::HeadlessServices services(engine, levels);
  engine.service<eng::Navigation>()->cache().setBakedFolder(folder, &engine.log(), true);
  if (services.scenes.table().size() == 0) {
    // The log has said why the table could not be read; nothing baked is a failed bake.
    std::fprintf(stderr, "game-headless: no levels to bake: no scene in the build table %s/build.json\n",
                 levels.c_str());
    return 1;
  }
  int failed = 0;
  for (int i = 0; i < services.scenes.table().size(); ++i) {
    if (!services.scenes.load(i)) {  // the log has said why
      ++failed;
      continue;
    }
    const eng::NavWorld* nav = engine.scene()->findModule<eng::NavWorld>();
    std::error_code ec;
    if (nav && nav->mesh() &&
        !std::filesystem::is_regular_file(std::filesystem::path(folder) / eng::navMeshFileName(engine.scene()->file()),
                                          ec))
      ++failed;  // not written: the log has said why
    else if (nav && !nav->buildError().empty()) ++failed;
  }
  failed += engine.service<eng::Navigation>()->cache().bakeFailures();
  engine.setScene(nullptr);
  engine.setService<eng::Prefs>(nullptr);
  return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::HeadlessOptions opt;
  std::string error;
  if (!app::parseHeadlessOptions(args, opt, error)) {
    std::fprintf(stderr, "game-headless: %s\n\n%s", error.c_str(), app::headlessUsage());
    return 2;
  }
  if (opt.version) {
    std::fputs(app::versionLine("warrior-headless").c_str(), stdout);
    return 0;
  }
  if (opt.help) {
    std::fputs(app::headlessUsage(), stdout);
    return 0;
  }
  const std::string levels = app::levelsFolderFor(opt.levelFile);
  if (levels.empty()) {
    std::fprintf(stderr, "game-headless: %s\n", app::dataProblem().c_str());
    return 1;
  }
  if (!opt.bakeFolder.empty()) return bakeNavMeshes(opt.bakeFolder, levels);

  eng::Engine engine;
  engine.setSeed(opt.seed);
  engine.log().setEcho([&](const eng::LogEntry& e) { printEntry(e, opt.quiet); });
  // Made after the engine, so it is closed first; the engine drops its services before the
  // last scene ends.
  eng::Prefs prefs = opt.prefsPath.empty() ? eng::Prefs::openDefault() : eng::Prefs::open(opt.prefsPath);
  prefs.reportTo(&engine.log());
  // Counts each value's row and each commit of several as they are about to reach the file.
  long storeWrites = 0;
  if (opt.killAtStoreWrite > 0)
    prefs.setWriteProbe([&storeWrites, n = opt.killAtStoreWrite](std::string_view) {
      if (++storeWrites == n) std::raise(SIGKILL);
    });
  engine.setService<eng::Prefs>(&prefs);
  app::registerAll(engine);
  app::useBakedNavMeshes(engine);
  app::HeadlessServices services(engine, levels);
  app::HeadlessInput input(engine, &services.ads);
  if (!opt.inputFile.empty() && !input.loadScript(opt.inputFile, error)) {
    std::fprintf(stderr, "game-headless: bad input script: %s\n", error.c_str());
    return 2;
  }

  if (opt.buildIndex) {
    if (!services.scenes.load(*opt.buildIndex)) return 1;  // the log has said why
  } else {
    // A level file from the build table runs under its build index, so "next level" works.
    eng::LevelLoader loader(engine);
    eng::LoadResult loaded = loader.loadFile(opt.levelFile, services.scenes.table().indexOf(opt.levelFile));
    if (!loaded) {
      std::fprintf(stderr, "game-headless: level refused: %s\n", loaded.error.message().c_str());
      return 1;
    }
    engine.setScene(std::move(loaded.scene));
  }

  const float step = engine.clock().fixedStep;
  const long ticks = std::lround(opt.seconds / step);
  app::DigestPrinter digest(opt.digestEvery);
  for (long i = 0; i < ticks && !engine.quitRequested(); ++i) {
    input.beforeTick(step);
    engine.tick(step);
    digest.afterStep(i + 1, engine, &prefs);
  }
  digest.atEnd(input.steps(), engine, &prefs);
  std::printf("[%9.3f] end %ld physics steps\n", engine.clock().time, engine.clock().physicsSteps);
  if (opt.killAtStoreWrite > 0) std::fprintf(stderr, "store writes: %ld\n", storeWrites);
  return 0;
}
