/*
 * Takes a build index to its level file, builds a scene from that file and hands it to the engine.
 * In immediate mode load() does all of this in one call. In stepped mode load() only fills
 * pending_, and advance() carries it through Read, Build and Switch, one step a call, while
 * progress() reports from the same step. Both modes share includes_, and both report failures
 * through refuse(), which leaves the engine's scene alone.
 */
#include "engine/scenes/SceneLoader.h"

#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/LevelLoader.h"

namespace eng {

// A stepped load on its way: Read fills text for Build, and Build fills scene for Switch.
struct SceneLoader::Pending {
  enum class Step { Read, Build, Switch };
  int buildIndex;
  std::string file;
  Step step = Step::Read;
  std::string text;
  std::unique_ptr<Scene> scene;
};

namespace {
// Share of the work done after each step: reading is quick, building is most of it.
constexpr float kReadDone = 0.25f;
}  // namespace

SceneLoader::SceneLoader(Engine& engine, BuildTable table, Mode mode)
    : engine_(engine), table_(std::move(table)), mode_(mode) {}

// Defined here because pending_ can only be deleted where Pending is a complete type.
SceneLoader::~SceneLoader() = default;

int SceneLoader::activeBuildIndex() const { return engine_.scene() ? engine_.scene()->buildIndex() : -1; }

bool SceneLoader::refuse(std::string why) {
  lastError_ = std::move(why);
  if (engine_.scene()) lastError_ += "; the current scene goes on";
  engine_.log().error(lastError_);
  return false;
}

bool SceneLoader::load(int buildIndex) {
  // Checked before pending_ is touched, so an index outside the table leaves a load already under
  // way to go on.
  if (!table_.contains(buildIndex))
    return refuse("no scene with build index " + std::to_string(buildIndex) + " (the build table has " +
                  (table_.size() ? "0.." + std::to_string(table_.size() - 1) : std::string("none")) + ")");
  lastError_.clear();
  if (pending_)
    engine_.log().info("load of build index " + std::to_string(pending_->buildIndex) + " replaced by " +
                       std::to_string(buildIndex));
  auto p = std::make_unique<Pending>();
  p->buildIndex = buildIndex;
  p->file = table_.file(buildIndex);
  if (mode_ == Mode::Stepped) {
    pending_ = std::move(p);
    return true;
  }
  pending_.reset();
  LoadResult r = LevelLoader(engine_, &includes_).loadFile(p->file, buildIndex);
  if (!r) return refuse("build index " + std::to_string(buildIndex) + " not loaded: " + r.error.message());
  engine_.setScene(std::move(r.scene));
  return true;
}

bool SceneLoader::build(Pending& p) {
  LoadResult r = LevelLoader(engine_, &includes_).loadText(p.text, p.file, p.buildIndex);
  if (!r) return refuse("build index " + std::to_string(p.buildIndex) + " not loaded: " + r.error.message());
  p.scene = std::move(r.scene);
  return true;
}

void SceneLoader::advance() {
  if (!pending_) return;
  Pending& p = *pending_;
  switch (p.step) {
    case Pending::Step::Read: {
      std::ifstream in(p.file, std::ios::binary);
      if (!in) {
        // The message takes its path and index from p, so it is built before pending_ is reset; p
        // refers to nothing after that, hence the return at once.
        refuse("build index " + std::to_string(p.buildIndex) +
               " not loaded: " + LoadError{p.file, "/", "a readable level file (it cannot be opened)"}.message());
        pending_.reset();
        return;
      }
      std::stringstream ss;
      ss << in.rdbuf();
      p.text = ss.str();
      p.step = Pending::Step::Build;
      return;
    }
    case Pending::Step::Build:
      if (!build(p)) {
        pending_.reset();
        return;
      }
      p.text.clear();
      p.step = Pending::Step::Switch;
      return;
    case Pending::Step::Switch: {
      // pending_ is emptied before setScene() runs, so by then loading() is false and progress()
      // gives build index -1.
      std::unique_ptr<Pending> done = std::move(pending_);
      engine_.setScene(std::move(done->scene));
      return;
    }
  }
}

LoadProgress SceneLoader::progress() const {
  if (!pending_) return {};
  switch (pending_->step) {
    case Pending::Step::Read: return {pending_->buildIndex, 0.0f};
    case Pending::Step::Build: return {pending_->buildIndex, kReadDone};
    case Pending::Step::Switch: return {pending_->buildIndex, 1.0f};
  }
  return {};
}

void SceneLoader::quit() { engine_.requestQuit(); }

}  // namespace eng
