#include "engine/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ClearanceSweep.h"
#include "engine/physics/WorldState.h"

namespace eng {

namespace {

constexpr float kTiny = 1e-6f;
constexpr int kSlides = 4;

struct Hit {
  bool hit = false;
  float travel = 0.0f;  // how far it can go keeping its skin of room (negative: back off)
  Vec3 normal{0.0f};
  Vec3 point{0.0f};
};

// What a mover's sweeps and probes may meet, decided on the broadphase entry before any shape
// is tested: solids on layers the mover meets, not the mover, its object or its descendants.
bool meets(const btBroadphaseProxy* proxy, const btCollisionObject* self, const Transform* owner) {
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (o == self) return false;
  const Proxy* p = proxyOf(o);
  if (!p || p->trigger || p->shapeless) return false;
  for (const Transform* t = &p->object->transform(); t; t = t->parent())
    if (t == owner) return false;
  return true;
}

// The context of a mover's sweep filter.
struct Sweeper {
  const btCollisionObject* self;
  const Transform* owner;
  int group, mask;
  static bool filter(const btBroadphaseProxy* proxy, const void* context) {
    const auto& s = *static_cast<const Sweeper*>(context);
    return (proxy->m_collisionFilterGroup & s.mask) && (s.group & proxy->m_collisionFilterMask) &&
           meets(proxy, s.self, s.owner);
  }
};

struct ProbeCallback : btCollisionWorld::ClosestRayResultCallback {
  const btCollisionObject* self;
  const Transform* owner;
  ProbeCallback(const btVector3& from, const btVector3& to, const btCollisionObject* s, const Transform* o)
      : ClosestRayResultCallback(from, to), self(s), owner(o) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return RayResultCallback::needsCollision(proxy) && meets(proxy, self, owner);
  }
};

// One move of one mover through the world.
class Walk {
 public:
  Walk(WorldState& w, const ColliderState& cs, const CharacterMover& m, std::vector<const btCollisionObject*>& scratch)
      : w_(w),
        shape_(static_cast<const btConvexShape&>(*cs.shape)),
        self_(cs.object.get()),
        owner_(&m.transform()),
        group_(w.groupOf(cs.layer)),
        mask_(w.maskOf(cs.layer)),
        skin_(std::max(m.skin, 1e-3f)),
        step_(std::max(m.maxStepHeight, 0.0f)),
        halfHeight_(0.5f * std::max(m.height, 2.0f * m.radius)),
        cosSlope_(std::cos(std::clamp(m.maxSlope, 0.0f, 89.9f) * kDegToRad)),
        sweeper_{self_, owner_, group_, mask_},
        sweep_(w.world, shape_, skin_, &Sweeper::filter, &sweeper_, scratch) {}

  struct Landing {
    Vec3 at{0.0f};
    bool touched = false;
    bool flat = false;  // on ground it can stand on
    float contactHeight = 0.0f;
  };

  struct Result {
    Vec3 end{0.0f};
    unsigned contacts = kTouchedNothing;
    bool onGround = false;
  };

  // A move at its own height first; only when a wall stops it on the ground is a step up tried,
  // and taken when it lands on walkable ground no higher than the step and gets further.
  Result run(Vec3 start, Vec3 d, bool fromGround) const {
    bool walled = false;
    Landing level;
    Result r = attempt(start, d, fromGround, false, walled, level);
    if (!walled || !fromGround || step_ <= 0.0f) return r;
    Landing high;
    const Result s = attempt(start, d, fromGround, true, walled, high);
    const bool landed = high.touched && high.flat && high.contactHeight <= start.y - halfHeight_ + step_;
    const Vec3 wish = glm::normalize(Vec3(d.x, 0.0f, d.z));
    if (landed && glm::dot(s.end - start, wish) > glm::dot(r.end - start, wish) + 1e-4f) return s;
    return r;
  }

 private:
  Result attempt(Vec3 start, Vec3 d, bool fromGround, bool stepping, bool& walled, Landing& l) const {
    Result r;
    const float vertical = d.y;
    const Vec3 lateral(d.x, 0.0f, d.z);
    Vec3 p = start;
    // Up: the rise asked for, and the step when stepping.
    const float asked = std::max(vertical, 0.0f);
    const float rise = asked + (stepping ? step_ : 0.0f);
    float risen = 0.0f;
    if (rise > 0.0f) {
      const Hit h = sweep(p, kUp, rise);
      risen = h.hit ? std::clamp(h.travel, 0.0f, rise) : rise;
      if (h.hit && risen < asked) r.contacts |= kTouchedAbove;
      p += kUp * risen;
    }
    const float lifted = std::max(risen - asked, 0.0f);
    // Sideways.
    const Vec3 before = p;
    p = slide(p, lateral, start.y - halfHeight_ + step_, r.contacts, walled);
    const bool walked = glm::length(p - before) > kTiny;
    // Down: back by the step, the descent asked for, and along the ground below.
    const float drop = lifted + std::max(-vertical, 0.0f);
    const float follow = fromGround && vertical <= 0.0f && walked ? step_ : 0.0f;
    l = descend(p, drop, follow);
    if (l.touched) r.contacts |= kTouchedBelow;
    r.onGround = l.touched && l.flat;
    r.end = l.at;
    return r;
  }

  Hit sweep(Vec3 from, Vec3 dir, float length) const {
    const ClearanceHit c = sweep_.sweep(toBt(from), toBt(dir), length);
    Hit out;
    out.hit = c.hit;
    out.travel = c.travel;
    out.normal = glm::normalize(toVec(c.normal));
    out.point = toVec(c.point);
    return out;
  }

  // A surface met below `climbable` (the foot at the start plus the step) and gentle enough is
  // walked up along; anything else is a wall. (The capsule's round foot makes the edge of a
  // step look like a gentle slope; the height tells them apart.)
  Vec3 slide(Vec3 p, Vec3 lateral, float climbable, unsigned& contacts, bool& walled) const {
    const float len = glm::length(lateral);
    if (len < kTiny) return p;
    const Vec3 wish = lateral / len;
    Vec3 rest = lateral;
    for (int i = 0; i < kSlides; ++i) {
      const float l = glm::length(rest);
      if (l < kTiny) break;
      const Vec3 dir = rest / l;
      const Hit h = sweep(p, dir, l);
      if (!h.hit) {
        p += rest;
        break;
      }
      const float go = std::clamp(h.travel, 0.0f, l);
      p += dir * go;
      rest = dir * (l - go);
      if (h.normal.y >= cosSlope_ && h.point.y <= climbable) {
        rest -= h.normal * glm::dot(rest, h.normal);  // a slope it can walk: up along it
      } else {
        // A wall, or a slope too steep: slide along it, level.
        contacts |= h.normal.y < -0.2f ? kTouchedAbove : kTouchedSide;
        walled = true;
        Vec3 n(h.normal.x, 0.0f, h.normal.z);
        const float nl = glm::length(n);
        if (nl < kTiny) break;
        n /= nl;
        rest -= n * glm::dot(rest, n);
      }
      if (glm::dot(rest, wish) <= kTiny) break;  // never back the way it came
    }
    return p;
  }

  Landing descend(Vec3 p, float drop, float follow) const {
    Landing out;
    const Hit h = sweep(p, -kUp, drop + follow);
    out.at = p - kUp * drop;
    if (!h.hit) return out;
    const float dist = h.travel;  // negative when it started too close
    const bool flat = walkable(h, p - kUp * dist);
    if (dist > drop && !flat) return out;  // the ground further down is too steep to follow
    out.touched = true;
    out.flat = flat;
    out.contactHeight = h.point.y;
    p -= kUp * dist;
    out.at = p;
    if (flat) return out;
    // Too steep to stand on: what is left of the descent slides down along it.
    const float left = drop - std::max(dist, 0.0f);
    if (left > kTiny) {
      Vec3 along = -kUp * left;
      along -= h.normal * glm::dot(along, h.normal);
      const float l = glm::length(along);
      if (l > kTiny) {
        const Hit s = sweep(p, along / l, l);
        out.at = p + along / l * (s.hit ? std::clamp(s.travel, 0.0f, l) : l);
      }
    }
    return out;
  }

  // Ground it can stand on. On an edge the sweep's normal leans over; the face just past the
  // contact, away from the capsule's axis, tells (on a real slope that is the slope again).
  bool walkable(const Hit& h, Vec3 centre) const {
    if (h.normal.y >= cosSlope_) return true;
    if (h.normal.y <= 0.01f) return false;
    Vec3 in(h.point.x - centre.x, 0.0f, h.point.z - centre.z);
    const float l = glm::length(in);
    in = l > kTiny ? in / l * 0.02f : Vec3(0.0f);
    const btVector3 from = toBt(h.point + in + kUp * 0.05f), to = toBt(h.point + in - kUp * 0.05f);
    ProbeCallback cb(from, to, self_, owner_);
    cb.m_collisionFilterGroup = group_;
    cb.m_collisionFilterMask = mask_;
    w_.world.rayTest(from, to, cb);
    return cb.hasHit() && cb.m_hitNormalWorld.normalized().y() >= cosSlope_;
  }

  WorldState& w_;
  const btConvexShape& shape_;
  const btCollisionObject* self_;
  const Transform* owner_;
  int group_, mask_;
  float skin_, step_, halfHeight_, cosSlope_;
  Sweeper sweeper_;
  ClearanceSweep sweep_;
};

}  // namespace

CharacterMover::CharacterMover() = default;
CharacterMover::CharacterMover(const CharacterMover& o)
    : Collider(o),
      radius(o.radius),
      height(o.height),
      maxSlope(o.maxSlope),
      maxStepHeight(o.maxStepHeight),
      skin(o.skin) {}
CharacterMover::~CharacterMover() = default;

void CharacterMover::reflect(TypeBuilder<CharacterMover>& t) {
  t.field("centre", &Collider::centre)
      .field("radius", &CharacterMover::radius)
      .field("height", &CharacterMover::height)
      .field("maxSlope", &CharacterMover::maxSlope)
      .field("maxStepHeight", &CharacterMover::maxStepHeight)
      .field("skin", &CharacterMover::skin);
}

ColliderShape CharacterMover::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.radius = radius;
  s.height = height;
  return s;
}

void CharacterMover::onSwitchedOn() {
  if (trigger) {
    scene().log().warn(gameObject().path() + ": a CharacterMover is never a trigger; it stays solid");
    trigger = false;
  }
  if (gameObject().component<Body>())
    scene().log().warn(gameObject().path() +
                       ": a Body on a CharacterMover's object fights the mover; the mover "
                       "is not part of it");
  mover_.make();
  Collider::onSwitchedOn();
}

void CharacterMover::onSwitchedOff() { Collider::onSwitchedOff(); }

unsigned CharacterMover::move(Vec3 displacement) {
  ColliderState* cs = state_.get();
  if (!cs || !cs->world || !mover_) return kTouchedNothing;
  WorldState& w = cs->world->state();
  MoverState& ms = *mover_;
  const Pose pose = worldPose(transform());
  const Vec3 start = pose.position + centre;
  Walk::Result r;
  if (ms.onGround && ms.restPass == w.world.pass && ms.restAt == start && displacement.x == 0.0f &&
      displacement.z == 0.0f && displacement.y <= 0.0f && -displacement.y < 0.5f * std::max(skin, 1e-3f)) {
    // Standing where this step's last move left it, skin above the ground it found: a descent
    // shorter than the skin ends right here, as a sweep would find.
    r.end = start;
    r.contacts = kTouchedBelow;
    r.onGround = true;
  } else {
    r = Walk(w, *cs, *this, ms.candidates).run(start, displacement, ms.onGround);
  }
  if (r.end != start) {
    cs->pose = placeAt(transform(), r.end - centre, pose.rotation);
    cs->object->setWorldTransform(
        btTransform(btQuaternion::getIdentity(), toBt(cs->pose.position) + cs->local.getOrigin()));
    w.world.updateSingleAabb(cs->object.get());
    cs->proxy.movedAt = w.world.pass;
  }
  ms.lastDisplacement = r.end - start;
  ms.contacts = r.contacts;
  ms.onGround = r.onGround;
  ms.restAt = r.end;
  ms.restPass = r.onGround ? w.world.pass : 0;
  return r.contacts;
}

bool CharacterMover::moveWithGravity(Vec3 velocity) {
  ColliderState* cs = state_.get();
  if (!cs || !cs->world || !mover_) return false;
  MoverState& ms = *mover_;
  const float dt = scene().clock().deltaTime;
  if (ms.onGround) ms.fallSpeed = 0.0f;
  ms.fallSpeed += cs->world->gravity().y * dt;
  const unsigned touched = move(Vec3(velocity.x * dt, ms.fallSpeed * dt, velocity.z * dt));
  if (ms.onGround || (ms.fallSpeed > 0.0f && (touched & kTouchedAbove))) ms.fallSpeed = 0.0f;
  return ms.onGround;
}

bool CharacterMover::onGround() const { return mover_ && mover_->onGround; }
unsigned CharacterMover::lastContacts() const { return mover_ ? mover_->contacts : kTouchedNothing; }
float CharacterMover::fallSpeed() const { return mover_ ? mover_->fallSpeed : 0.0f; }

Vec3 CharacterMover::velocity() const {
  const float dt = scene().clock().deltaTime;
  return mover_ && dt > 0.0f ? mover_->lastDisplacement / dt : Vec3(0.0f);
}

}  // namespace eng
