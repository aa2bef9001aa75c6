#pragma once
// Template members of GameObject (included from GameObject.h).
#include "engine/Component.h"

namespace eng {

template <class T> T* GameObject::component() const {
  for (const auto& c : components_)
    if (!c->destroyed())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T> std::vector<T*> GameObject::components() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->destroyed())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T> T* GameObject::componentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = component<T>()) return t;
  for (Transform* ch : transform_.children())
    if (T* t = ch->gameObject().componentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T> std::vector<T*> GameObject::componentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  gatherInChildren(includeInactive, out);
  return out;
}

template <class T> void GameObject::gatherInChildren(bool includeInactive, std::vector<T*>& out) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_)
    if (!c->destroyed())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (Transform* ch : transform_.children()) ch->gameObject().gatherInChildren(includeInactive, out);
}

template <class T> T* GameObject::componentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject().component<T>()) return c;
  return nullptr;
}

}  // namespace eng
