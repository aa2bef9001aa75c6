#pragma once
// What the soldiers of one scene share: the too-close verdict of each physics step and whether
// level 6's second wave has come. It lives and dies with its scene.
//
// Every soldier reports its distance to the player during the step; once all of them have
// stepped, the shop's flag `mesafeC` says whether any of them is within 3.7 units, whatever
// order the soldiers ran in. A step in which no soldier measured anything (all dead or
// dormant, or every one exactly at 3.7) leaves the flag as it was.
#include "engine/Scene.h"

class Tutorial;

class BotClassScene : public eng::SceneModule {
 public:
  explicit BotClassScene(eng::Scene& scene) : scene_(scene) {}

  // After the physics world: the soldiers' steps are all done by then.
  int order() const override { return 100; }
  void afterPhysicsStep(float dt) override;

  // A soldier with a target at this distance, this step.
  void measured(float distance);

  // The second wave of level 6 has been released in this scene.
  bool secondWaveReleased = false;

  // The level's first-run lesson, or null. Looked up once for all the soldiers: a lesson is
  // part of the level's data, there from its load.
  const Tutorial* lesson();

 private:
  eng::Scene& scene_;
  const Tutorial* lesson_ = nullptr;
  bool lessonFound_ = false;
  bool close_ = false;
  bool far_ = false;
};
