#include "engine/Engine.h"

#include <algorithm>

namespace eng {

Engine::Engine() { log_.setClock(&clock_.time); }

Engine::~Engine() {
  // Services are not ours and are usually made after the engine, so they are gone by now:
  // components ending with the last scene find none rather than a dangling one.
  services_.clear();
  pendingScene_.reset();
  scene_.reset();
  retired_.clear();
}

void Engine::equip(Scene& scene) const {
  for (const auto& f : moduleFactories_) f(scene);
}

std::unique_ptr<Scene> Engine::makeScene(std::string name, int buildIndex) {
  auto s = std::make_unique<Scene>(*this, std::move(name), buildIndex);
  equip(*s);
  return s;
}

void Engine::setScene(std::unique_ptr<Scene> scene) {
  if (!scene) return;
  if (inTick_) {
    pendingScene_ = std::move(scene);
    return;
  }
  switchScene(std::move(scene));
}

void Engine::switchScene(std::unique_ptr<Scene> next) {
  // A kept object destroyed in its scene dies with it: forget it while its memory is still there.
  if (keptAlive_ && !alive(keptAlive_)) keptAlive_ = nullptr;
  if (scene_) {
    if (alive(keptAlive_) && &keptAlive_->scene() == scene_.get()) {
      // Only a root can travel; a kept object under a parent is lifted out first.
      keptAlive_->transform().setParent(nullptr);
      scene_->moveTo(*keptAlive_, *next);
    }
    scene_->shutdown();
    retired_.push_back(std::move(scene_));
  }
  scene_ = std::move(next);
  scene_->scheduler().setNow(clock_.time);
  log_.event("scene", std::to_string(scene_->buildIndex()) + " " + scene_->name());
  scene_->start();
}

void Engine::tick(float realSeconds) {
  retired_.clear();
  inTick_ = true;
  realSeconds = std::max(0.0f, realSeconds);
  clock_.realDeltaTime = realSeconds;
  clock_.realTime += realSeconds;
  ++clock_.frame;
  const float scaled = std::min(realSeconds, clock_.maxFrameTime) * clock_.timeScale();
  if (Scene* s = scene_.get()) {
    s->runCreation();
    s->inputPass();
    accumulator_ += scaled;
    const double step = clock_.fixedStep;
    while (step > 0.0 && accumulator_ + 1e-9 >= step) {
      accumulator_ -= step;
      fixedTime_ += step;
      clock_.time = fixedTime_;
      clock_.deltaTime = clock_.fixedStep;
      clock_.inPhysicsStep = true;
      ++clock_.physicsSteps;
      s->scheduler().setNow(clock_.time);
      s->runCreation();
      s->physicsStep(clock_.fixedStep);
      clock_.inPhysicsStep = false;
      s->scheduler().runTimed();
      s->flushDestroyed();
    }
    frameTime_ += scaled;
    clock_.time = frameTime_;
    clock_.deltaTime = scaled;
    s->scheduler().setNow(frameTime_);
    s->runCreation();
    s->framePass(scaled);
    s->latePass(scaled);
    s->guiPass();
    s->flushDestroyed();
  } else {
    frameTime_ += scaled;
    clock_.time = frameTime_;
    clock_.deltaTime = scaled;
  }
  inTick_ = false;
  if (pendingScene_) switchScene(std::move(pendingScene_));
}

}  // namespace eng
