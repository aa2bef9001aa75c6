// One physics step, through the engine and by hand on a bare Bullet world, side by side: the
// "step" counter is the time of one physics step; engine over bare is the engine's overhead.
#include <benchmark/benchmark.h>

#include <cmath>

#include "BareBullet.h"
#include "BenchLayout.h"
#include "engine/Engine.h"
#include "engine/physics/Body.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Ragdoll.h"

namespace {

using namespace physics_bench;

// Walks its mover round a circle the way the player moves: a move, then one with gravity.
struct Walker : eng::Component {
  eng::CharacterMover* mover = nullptr;
  float angle = 0.0f;
  void onPhysicsStep(float dt) override {
    // At a dt of 0.02 the heading turns by 5 * 0.02 = 0.1 radians while the move covers 3 * 0.02 =
    // 0.06, and 0.06 / 0.1 gives the circle of 0.6. The angle is a heading, not a place on the
    // circle.
    angle += kTurn * dt;
    mover->move(eng::Vec3(std::cos(angle), 0, std::sin(angle)) * (kSpeed * dt));
    mover->moveWithGravity({0, kGravity, 0});
  }
};

// Counts what its trigger sphere reports, so delivery has someone to reach.
struct Watcher : eng::Component {
  long events = 0;
  void onTriggerEnter(eng::Collider&) override { ++events; }
  void onTriggerStay(eng::Collider&) override { ++events; }
  void onTriggerExit(eng::Collider&) override { ++events; }
};

// Base of the engine-side scenes. A derived constructor fills `scene` and calls start() last,
// since start() hands the scene to the engine and leaves `building` empty; `scene` is then a plain
// pointer that owns nothing.
struct EngineScene {
  eng::Engine engine;
  eng::Scene* scene = nullptr;
  std::unique_ptr<eng::Scene> building;

  EngineScene() {
    eng::registerPhysicsTypes(engine);
    engine.types().add<Walker>("Walker");
    engine.types().add<Watcher>("Watcher");
    building = engine.makeScene("bench");
    scene = building.get();
    eng::GameObject& floor = scene->create("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    // The box is 1 thick about y = -0.5, so its top lies at y = 0, where the characters stand.
    floor.addComponent<eng::BoxCollider>().size = {2 * kFloorHalf, 1, 2 * kFloorHalf};
  }
  void start() {
    engine.setScene(std::move(building));
    // Takes the first step here, outside the measured loop; Characters_Bullet and Animated_Bullet
    // call step() once by hand to match.
    step();
  }
  void step() { engine.tick(engine.clock().fixedStep); }
};

struct EngineCharacters : EngineScene {
  explicit EngineCharacters(int count) {
    for (int i = 0; i < count; ++i) {
      eng::GameObject& go = scene->create("Walker" + std::to_string(i));
      go.transform().setPosition(characterStart(i));
      auto& m = go.addComponent<eng::CharacterMover>();
      m.radius = kRadius;
      m.height = kHeight;
      m.centre = {0, kHeight / 2, 0};
      m.maxStepHeight = kStepHeight;
      m.skin = kSkin;
      auto& reach = go.addComponent<eng::SphereCollider>();
      reach.radius = kReach;
      reach.centre = {0, kReachHeight, 0};
      reach.trigger = true;
      auto& w = go.addComponent<Walker>();
      // onPhysicsStep uses the mover without a check, so it must be set before start() runs the
      // first step.
      w.mover = &m;
      // Neighbours start 0.7 radians apart, so they do not walk in step with each other.
      w.angle = characterPhase(i);
      go.addComponent<Watcher>();
    }
    start();
  }
};

struct EngineRagdolls : EngineScene {
  std::vector<eng::Ragdoll*> ragdolls;
  explicit EngineRagdolls(int count) {
    for (int r = 0; r < count; ++r) {
      eng::GameObject& root = scene->create("Soldier" + std::to_string(r));
      root.transform().setPosition(ragdollStart(r));
      std::vector<eng::Transform*> bones;
      auto& rd = root.addComponent<eng::Ragdoll>();
      for (const BoneLayout& b : kBones) {
        // Looks the parent up among the bones made so far, so kBones must list a parent before its
        // children: LowerArmL names index 3, and UpperArmL has been pushed by then.
        eng::Transform* parent = b.parent < 0 ? &root.transform() : bones[static_cast<std::size_t>(b.parent)];
        eng::GameObject& go = scene->create(b.name, parent);
        go.transform().setLocalPosition(b.local);
        bones.push_back(&go.transform());
        eng::RagdollBone e;
        e.bone = &go.transform();
        // The hips' transform hangs from the soldier's root, but within the ragdoll they have no
        // parent bone.
        e.parent = b.parent < 0 ? nullptr : parent;
        e.mass = b.mass;
        e.radius = b.radius;
        e.height = b.height;
        e.centre = b.centre;
        e.swing = kSwing;
        e.twist = kTwist;
        rd.bones.push_back(e);
      }
      ragdolls.push_back(&rd);
    }
    start();
  }
  // Standing again, then pushed over.
  void reset() {
    for (eng::Ragdoll* rd : ragdolls) {
      // The pose is written between freeze() and fall(), so a fall begins from the rest pose and
      // not from where the last one ended.
      rd->freeze();
      for (std::size_t i = 0; i < rd->bones.size(); ++i) {
        // Index i fits both lists because the constructor pushed the ragdoll's bones in table
        // order.
        rd->bones[i].bone->setLocalPosition(kBones[i].local);
        rd->bones[i].bone->setLocalRotation(eng::Quat(1, 0, 0, 0));
      }
      rd->fall({0, 0, -kPush});
    }
  }
};

// Turns a living character as its animation would: round its circle, every ragdoll bone
// swinging a little each step.
struct Animator : eng::Component {
  eng::Vec3 centre{0.0f};
  float phase = 0.0f, angle = 0.0f;
  std::vector<eng::Transform*> bones;
  void onPhysicsStep(float dt) override {
    angle += kTurn * dt;
    const float a = angle + phase;
    // Placed straight from the angle, so unlike Walker it keeps to one circle round `centre`, with
    // no drift adding up.
    transform().setPosition(centre + eng::Vec3(std::cos(a), 0, std::sin(a)) * 0.6f);
    // angleAxis is given degrees, hence the division: a = pi/2 turns the root by -90.
    transform().setRotation(eng::angleAxis(-a / eng::kDegToRad, eng::Vec3(0, 1, 0)));
    // Each bone is one radian of the sine ahead of the one before it and swings up to 10 degrees
    // either way, three times a circle.
    for (std::size_t i = 0; i < bones.size(); ++i)
      bones[i]->setLocalRotation(
          eng::angleAxis(10.0f * std::sin(3.0f * a + static_cast<float>(i)), eng::Vec3(1, 0, 0)));
  }
};

// Living soldiers' physics bookkeeping: a kinematic body and capsule on the root moved by the
// animation, and a ragdoll of eleven bones whose capsules are off until a death, as the game's
// soldiers keep them.
struct EngineAnimated : EngineScene {
  explicit EngineAnimated(int count) {
    // The base constructor registers only Walker and Watcher, so Animator is added before the
    // first root needs one.
    engine.types().add<Animator>("Animator");
    std::vector<eng::GameObject*> roots;
    for (int r = 0; r < count; ++r) {
      eng::GameObject& root = scene->create("Soldier" + std::to_string(r));
      root.transform().setPosition(characterStart(r));
      root.addComponent<eng::Body>([](eng::Body& b) { b.kinematic = true; });
      auto& capsule = root.addComponent<eng::CapsuleCollider>();
      capsule.radius = kRadius;
      capsule.height = kHeight;
      capsule.centre = {0, kHeight / 2, 0};
      auto& rd = root.addComponent<eng::Ragdoll>();
      auto& anim = root.addComponent<Animator>();
      // The first step overwrites the root's position from this centre, so it has to repeat the
      // start position set above.
      anim.centre = characterStart(r);
      anim.phase = characterPhase(r);
      for (const BoneLayout& b : kBones) {
        eng::Transform* parent = b.parent < 0 ? &root.transform() : anim.bones[static_cast<std::size_t>(b.parent)];
        eng::GameObject& go = scene->create(b.name, parent);
        go.transform().setLocalPosition(b.local);
        anim.bones.push_back(&go.transform());
        eng::RagdollBone e;
        e.bone = &go.transform();
        e.parent = b.parent < 0 ? nullptr : parent;
        e.mass = b.mass;
        e.radius = b.radius;
        e.height = b.height;
        e.centre = b.centre;
        rd.bones.push_back(e);
      }
      roots.push_back(&root);
    }
    start();
    // This constructor adds no colliders to the bones itself, so the loop follows start() to work
    // on those present once the scene has stepped.
    for (eng::GameObject* root : roots)
      for (eng::Transform* bone : root->component<Animator>()->bones)
        for (eng::Collider* c : bone->gameObject().components<eng::Collider>()) c->setEnabled(false);
    // A further unmeasured step, so that the first measured one already runs with the bone
    // colliders off.
    step();
  }
};

void perStep(benchmark::State& state, double stepsPerIteration) {
  // kIsRate divides the steps by the measured time and kInvert turns that over: 10 iterations of
  // 150 steps in 3 s are 500 steps a second, so 0.002 s a step. Call it after the loop, when the
  // iteration count is complete.
  state.counters["step"] = benchmark::Counter(stepsPerIteration * static_cast<double>(state.iterations()),
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One physics step an iteration of a scene of state.range(0) characters.
template <class Scene> void eachStep(benchmark::State& state, Scene& s) {
  for (auto _ : state) s.step();
  perStep(state, 1);
}

void Characters_Engine(benchmark::State& state) {
  EngineCharacters s(static_cast<int>(state.range(0)));
  eachStep(state, s);
}

void Characters_Bullet(benchmark::State& state) {
  BareCharacters s(static_cast<int>(state.range(0)));
  s.step();
  eachStep(state, s);
  benchmark::DoNotOptimize(s.overlaps());
}

void Animated_Engine(benchmark::State& state) {
  EngineAnimated s(static_cast<int>(state.range(0)));
  eachStep(state, s);
}

void Animated_Bullet(benchmark::State& state) {
  BareAnimated s(static_cast<int>(state.range(0)));
  s.step();
  eachStep(state, s);
}

void Ragdolls_Engine(benchmark::State& state) {
  EngineRagdolls s(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Standing the ragdolls up again is left out of the time; only the 150 steps of the fall, 3 s
    // at 0.02 each, are measured.
    state.PauseTiming();
    s.reset();
    state.ResumeTiming();
    for (int i = 0; i < kRagdollSteps; ++i) s.step();
  }
  perStep(state, kRagdollSteps);
}

void Ragdolls_Bullet(benchmark::State& state) {
  BareRagdolls s(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    s.reset();
    state.ResumeTiming();
    for (int i = 0; i < kRagdollSteps; ++i) s.step();
  }
  benchmark::DoNotOptimize(s.lowestHips());
  perStep(state, kRagdollSteps);
}

}  // namespace

BENCHMARK(Characters_Engine)->Arg(10)->Arg(30)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(Characters_Bullet)->Arg(10)->Arg(30)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
// Rows hold 25 characters, so 1000 make 40 rows and the last stands at z = (39 - 12) * 2.5 = 67.5,
// well within the floor's 150.
BENCHMARK(Animated_Engine)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Animated_Bullet)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
// The reported time is that of a whole fall, hence milliseconds; the "step" counter gives the
// share of one step.
BENCHMARK(Ragdolls_Engine)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(Ragdolls_Bullet)->Arg(50)->Unit(benchmark::kMillisecond);
