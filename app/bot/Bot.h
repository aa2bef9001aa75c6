#pragma once
// A player program: it plays the game from the main menu to its end and acts through the game's
// own input only, the commands a player's keys, mouse and taps give (keys held and released,
// clicks on the buttons it sees). What it perceives is what a player sees or could tell: the
// widgets on screen (shown, interactable, their labels, the health bar's fill), the event log
// (kills, deaths, gold, panels, scene loads), the positions of the level's objects (the player,
// the soldiers, the camera's heading) and the navigation mesh, where the ground can be walked,
// to steer by. It reads none of the game's own state (health, flags, the reach list).
//
// Each step, before the engine's tick: think(step) gives that step's commands.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/input/InputScript.h"

namespace eng {
class Engine;
class GameObject;
class Scene;
}  // namespace eng

namespace app {

// How a level is won: by the sword (every soldier cut down) or by words (walking up to the one
// to talk to and answering so as to win him over), and whether the patrol's demand for the
// weapons is met (the sword levels need them).
struct LevelPlan {
  bool fight = true;
  const char* goal = nullptr;  // the object to walk up to and talk to, by name
  bool giveUpWeapons = false;
};
LevelPlan planFor(int buildIndex);

// What one level took, as the event log and the screen told it.
struct LevelRun {
  int buildIndex = 0;
  double seconds = 0.0;  // game time from the level's start to its end panel
  int kills = 0;
  int gold = -1;        // the last total the log gave; -1 when it gave none
  float health = 0.0f;  // the health bar's fill at the end, 0..1
  int deaths = 0;       // of the player, each one a restart of the level
};

class Bot {
 public:
  explicit Bot(eng::Engine& engine) : engine_(engine) {}

  std::vector<eng::input::ScriptCommand> think(long step);
  // Back at the main menu after the last level's end panel.
  bool finished() const { return finished_; }
  const std::vector<LevelRun>& levels() const { return runs_; }
  // The last thing the bot set out to do, for a report when it does not finish.
  const std::string& doing() const { return doing_; }
  // The player's deaths in the level under way.
  int deathsHere() const { return deathsHere_; }

 private:
  void readLog();
  void startScene(eng::Scene& scene);
  void inMenu(eng::Scene& scene);
  void inLevel(eng::Scene& scene);
  bool handlePanels(eng::Scene& scene);
  bool handleLesson(eng::Scene& scene);
  bool handleDialogs(eng::Scene& scene);
  void talk(eng::Scene& scene);
  void fight(eng::Scene& scene);
  void shop(eng::Scene& scene);
  void equip(eng::Scene& scene);
  eng::GameObject* chooseTarget(eng::Scene& scene, eng::Vec3 from);
  void walkTowards(eng::Scene& scene, eng::Vec3 from, eng::Vec3 to);
  void holdKeys(const std::set<eng::input::Key>& keys);
  bool click(eng::Scene& scene, const std::string& path);
  void wait(double seconds);

  eng::Engine& engine_;
  void press(eng::input::Key key);

  std::vector<eng::input::ScriptCommand> out_;
  std::size_t logSeen_ = 0;
  bool sceneChanged_ = false;  // the log has told of a scene start not yet looked at
  int sceneIndex_ = -1;
  double sceneStart_ = 0.0;
  double busyUntil_ = 0.0;  // real time before which the bot only walks on
  std::set<eng::input::Key> held_;
  std::set<std::string> dead_;  // soldiers the log has seen die, this scene run
  // Soldiers given up on for now, each until a time of the game clock: one not come nearer (a
  // closed gate, a wall), one struck long without a kill (a patrol walking off). Someone
  // falling, or the gate opening, gives every one of them another chance.
  std::map<std::string, double> unreachable_;
  std::map<std::string, double> unhittable_;
  std::string target_;
  double strikingSince_ = -1.0;
  double sidestepUntil_ = 0.0;
  bool sidestepRight_ = false;
  double targetSince_ = 0.0;
  float targetBest_ = 1e9f;
  double lastProgress_ = 0.0;
  LevelPlan plan_;
  double lastStrike_ = -1.0;
  bool drawn_ = false;
  bool shopped_ = false;
  int shopVisits_ = 0;
  int boughtHere_ = 0;
  bool goldTaken_ = false;
  bool axeBought_ = false;
  bool equipped_ = false;  // the inventory has been looked at this scene run
  bool equipTried_ = false;
  bool ended_ = false;   // the end panel is up
  bool failed_ = false;  // the quest has failed (a villager struck)
  bool lessonDone_ = false;
  int lessonStep_ = 0;
  bool started_ = false;  // a new game has been asked for
  bool finished_ = false;
  int gold_ = -1;
  int deathsHere_ = 0;
  std::vector<LevelRun> runs_;
  std::string doing_;
};

}  // namespace app
