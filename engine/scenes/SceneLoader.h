#pragma once
// Loads scenes by build index, to replace the running one; a service of the front end.
//
// Immediate (headless): load() reads and builds the level at once; it replaces the running
// scene at the end of the current tick (at once outside a tick).
// Stepped (desktop): load() only asks; the front end calls advance() once per frame, and each
// call does one step (read the file, build the scene, switch to it) so the frame goes on and a
// loading bar can show progress(). Progress reaches 1 when the scene is built; the next
// advance() switches to it.
//
// A build index outside the table, or a level file that fails to load, is refused with an
// error in the log: the running scene goes on.
//
// The files levels include (their templates) are parsed once and kept while they stay unchanged,
// so that a level retried, or the next one sharing its templates, is not read and parsed again.
#include <memory>
#include <string>

#include "engine/JsonFileCache.h"
#include "engine/scenes/BuildTable.h"

namespace eng {

class Engine;
class Scene;

struct LoadProgress {
  int buildIndex = -1;    // -1: nothing loading
  float progress = 0.0f;  // 0..1
};

class SceneLoader {
 public:
  enum class Mode { Immediate, Stepped };

  SceneLoader(Engine& engine, BuildTable table, Mode mode = Mode::Immediate);
  ~SceneLoader();
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  const BuildTable& table() const { return table_; }
  Mode mode() const { return mode_; }
  // The running scene's build index; -1 with no scene or one not loaded by index.
  int activeBuildIndex() const;

  // Asks for build index `buildIndex`. False when refused at once (outside the table; in
  // immediate mode also a level that fails to load). A request replaces one still pending.
  bool load(int buildIndex);
  // Stepped mode: one step of the pending load. Does nothing when nothing is pending.
  void advance();
  bool loading() const { return pending_ != nullptr; }
  LoadProgress progress() const;
  // Why the last refused load was refused; empty after a load that went through.
  const std::string& lastError() const { return lastError_; }

  // Ends the application once the current frame is done.
  void quit();

 private:
  struct Pending;
  bool refuse(std::string why);
  bool build(Pending& p);

  Engine& engine_;
  BuildTable table_;
  Mode mode_;
  JsonFileCache includes_;
  std::unique_ptr<Pending> pending_;
  std::string lastError_;
};

}  // namespace eng
