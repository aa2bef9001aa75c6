#pragma once
// A scene object: name, tag, layer, active flag, transform and components.
//
// Handles (GameObject*, Transform*, component pointers) stay valid for the whole life of
// the scene that owns the object: a destroyed object is only marked and taken out of the
// scene, its memory is released with the scene. Test a handle with eng::alive().
#include <memory>
#include <string>
#include <vector>

#include "engine/Transform.h"

namespace eng {

class Component;
class Scene;
struct TypeInfo;

class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag;
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  // Active itself and all its parents: only then do its components run.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  bool destroyed() const { return destroyed_; }
  bool compareTag(std::string_view t) const { return tag == t; }

  // Adds a component of a registered type (see TypeRegistry); it runs from the next
  // lifecycle point on.
  template <class T> T& addComponent();
  // As addComponent<T>(), with `setUp(component)` run before it joins the scene: its fields
  // are in place when it switches on.
  template <class T, class SetUp> T& addComponent(SetUp&& setUp);
  Component& addComponent(const TypeInfo& type);

  template <class T> T* component() const;
  template <class T> std::vector<T*> components() const;
  // On this object or any descendant, depth first in child order.
  template <class T> T* componentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> componentsInChildren(bool includeInactive = false) const;
  // On this object or any ancestor.
  template <class T> T* componentInParent() const;
  const std::vector<std::unique_ptr<Component>>& allComponents() const { return components_; }

  // Full path from the scene root: "/Root/Child".
  std::string path() const;

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  void refreshActive();
  template <class T> void gatherInChildren(bool includeInactive, std::vector<T*>& out) const;
  Component& adopt(std::unique_ptr<Component> c, const TypeInfo& type);

  Scene* scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool loaded_ = false;  // before-creation hooks have been offered
};

// True for a handle that is set and not destroyed.
bool alive(const GameObject* go);
bool alive(const Transform* t);
bool alive(const Component* c);

}  // namespace eng

#include "engine/GameObject.inl"
