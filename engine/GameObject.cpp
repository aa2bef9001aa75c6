/*
 * Manages an object's active flag, its ownership of components and its path in the scene. Changes
 * are passed on to the scene, which handles the whole subtree or the new component.
 */
#include "engine/GameObject.h"

#include "engine/Component.h"
#include "engine/ObjectPath.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"

namespace eng {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
  if (destroyed_ || activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActive();
}

void GameObject::refreshActive() { scene_->activateSubtree(*this); }

Component& GameObject::addComponent(const TypeInfo& type) { return adopt(type.create(), type); }

Component& GameObject::adopt(std::unique_ptr<Component> c, const TypeInfo& type) {
  // These must be set before componentAdded, because a component reaches its scene and type
  // through them. The reference is taken before the move, which leaves c empty.
  c->owner_ = this;
  c->type_ = &type;
  c->hooks_ = type.hooks;
  Component& ref = *c;
  components_.push_back(std::move(c));
  scene_->componentAdded(ref);
  return ref;
}

std::string GameObject::path() const {
  std::vector<std::string> steps;
  // Collects steps from the object up to its root, then joins them in reverse: B, then A, gives
  // /A/B.
  for (const Transform* t = &transform_; t; t = t->parent())
    steps.push_back(t->parent() ? pathStep(t->parent()->children(), *t) : pathStep(scene_->rootTransforms(), *t));
  std::string p;
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    p += '/';
    p += *it;
  }
  return p;
}

// Null counts as not alive. For other pointers the flag is read from the object, so its memory
// must still exist.
bool alive(const GameObject* go) { return go && !go->destroyed(); }
bool alive(const Transform* t) { return t && !t->gameObject().destroyed(); }
bool alive(const Component* c) { return c && !c->destroyed(); }

}  // namespace eng
