#pragma once
// Reflection of component types: their public fields (filled by name from level data) and
// their public operations without arguments (called by name from buttons bound in data,
// animation events and delayed calls).
//
//   struct Soldier : eng::Component {
//     float speed = 3.5f;
//     eng::Transform* target = nullptr;
//     void Strike();
//     static void reflect(eng::TypeBuilder<Soldier>& t) {
//       t.field("speed", &Soldier::speed).field("target", &Soldier::target).op("Strike", &Soldier::Strike);
//     }
//   };
//   registry.add<Soldier>("Soldier");
//
// Plain records (list entries) reflect the same way with eng::Fields<R>. Field values are
// read by FieldCodec<V>; modules may specialise it for their own value types.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace eng {

using Json = nlohmann::json;
class Engine;
class Scene;

// Hooks a type overrides; only those put the component on the scene's per-tick lists.
enum Hook : unsigned {
  kHookPhysicsStep = 1u << 0,
  kHookFrame = 1u << 1,
  kHookLateFrame = 1u << 2,
  kHookGui = 1u << 3,
};

// Old handle -> new handle, for references inside a copied object tree.
using RefMap = std::unordered_map<const void*, void*>;

// What a field reader may ask of the loader.
class LoadContext {
 public:
  LoadContext(Engine& engine, Scene& scene, std::string file)
      : engine_(engine), scene_(scene), file_(std::move(file)) {}
  Engine& engine() const { return engine_; }
  Scene& scene() const { return scene_; }
  const std::string& file() const { return file_; }
  void setFile(std::string f) { file_ = std::move(f); }

  // JSON path of the value being read, e.g. "/objects/2/components/0/speed".
  const std::string& path() const { return path_; }
  void push(std::string_view key);
  void push(std::size_t index);
  void pop();

  // Records the first failure: what was expected at the current path. Always false.
  bool fail(std::string_view expected);
  bool failed() const { return !error_.empty(); }
  // As fail(), at a path and file recorded earlier.
  bool failAt(const std::string& file, const std::string& path, std::string_view expected);
  // Reads continue at another file and path (a template's source) until leave().
  void enter(std::string file, std::string path);
  void leave();
  const std::string& errorFile() const { return errorFile_; }
  const std::string& errorPath() const { return errorPath_; }
  const std::string& error() const { return error_; }

  // A reference to another object by path, resolved once the whole scene is built.
  // `set` receives the object (never null) and returns false with `expected` filled when the
  // object does not fit (for instance, lacks the component the field wants).
  using Resolve = std::function<bool(GameObject& target, std::string& expected)>;
  // `slot` is the handle being filled, when there is one: a later value written into the same
  // slot (an instance overriding its template, null included) replaces the earlier reference.
  void defer(std::string reference, Resolve set, const void* slot = nullptr);
  // Drops the references still pending for slots in [begin, end): their storage is rewritten.
  void forget(const void* begin, const void* end);
  // A check run once every reference is resolved (for data that must agree with the objects
  // around it, e.g. event names against the operations of an object's components). It
  // returns false with `expected` filled to refuse the level at the current path.
  using Check = std::function<bool(std::string& expected)>;
  void afterLoad(Check check);
  struct PendingCheck {
    std::string file, path;
    Check check;
  };
  std::vector<PendingCheck>& checks() { return checks_; }
  // Objects that "./" references are relative to while a template instance is built.
  void setLocalRoot(GameObject* root) { localRoot_ = root; }
  GameObject* localRoot() const { return localRoot_; }

  // Named shared data of the level ("assets"): the loader fills this; modules parse entries
  // once and share them through cache().
  // The table names the values where they are (in the level's documents), not copies of them.
  using Assets = std::map<std::string, const Json*, std::less<>>;
  const Json* asset(std::string_view name) const;
  void setAssets(const Assets* assets) { assets_ = assets; }
  // Where each asset was written: enterAsset(name) makes reads and failures continue at the
  // asset's own file and path until leave(); false (and nothing entered) for an unknown name.
  void setAssetOrigin(const std::string& name, std::string file, std::string path);
  bool enterAsset(std::string_view name);
  std::shared_ptr<void>& cache(const std::string& key) { return cache_[key]; }

  struct Pending {
    std::string reference;
    std::string file;
    std::string path;
    GameObject* localRoot;
    Resolve set;
    const void* slot = nullptr;
    bool forgotten = false;  // overridden before it was resolved
  };
  std::vector<Pending>& pending() { return pending_; }

 private:
  Engine& engine_;
  Scene& scene_;
  std::string file_;
  std::string path_;
  std::vector<std::size_t> marks_;
  struct Saved {
    std::string file, path;
    std::vector<std::size_t> marks;
  };
  std::vector<Saved> saved_;
  std::string error_;
  std::string errorPath_;
  std::string errorFile_;
  std::vector<Pending> pending_;
  // The pending reference of each slot that has one, by address: forgetting a slot or a range
  // of them finds its references without scanning every reference of the level.
  std::map<const char*, std::size_t> slots_;
  std::vector<PendingCheck> checks_;
  GameObject* localRoot_ = nullptr;
  const Assets* assets_ = nullptr;
  std::unordered_map<std::string, std::pair<std::string, std::string>> assetOrigins_;
  std::unordered_map<std::string, std::shared_ptr<void>> cache_;
};

struct FieldInfo {
  std::string name;
  std::function<bool(void* owner, const Json& value, LoadContext& ctx)> load;
  std::function<void(void* owner, const RefMap& map)> remap;  // empty for fields without handles
  // Appends the value's bytes, for comparing states of two runs; empty for fields that are not
  // plain values (references, lists, records).
  std::function<void(const void* owner, std::string& out)> bytes;
};

struct OpInfo {
  std::string name;
  std::function<void(Component&)> call;
};

template <class V, class Enable = void> struct FieldCodec;  // bool load(V&, const Json&, LoadContext&)

// Records and components list their fields through this builder.
template <class Owner> class Fields {
 public:
  explicit Fields(std::vector<FieldInfo>& out) : out_(out) {}
  // `member` may belong to a base class of Owner.
  template <class V, class B> Fields& field(std::string name, V B::*member);

 protected:
  std::vector<FieldInfo>& out_;
};

struct TypeInfo {
  std::string name;
  std::type_index cppType = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  void* (*self)(Component*) = nullptr;  // the component as its own type, for field access
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  unsigned hooks = 0;

  const FieldInfo* field(std::string_view n) const;
  const OpInfo* op(std::string_view n) const;
  // Rewrites handle fields of a copied component.
  void remap(Component& c, const RefMap& map) const;
};

template <class T> class TypeBuilder : public Fields<T> {
 public:
  explicit TypeBuilder(TypeInfo& info) : Fields<T>(info.fields), info_(info) {}
  template <class V, class B> TypeBuilder& field(std::string name, V B::*member) {
    Fields<T>::field(std::move(name), member);
    return *this;
  }
  template <class Base> TypeBuilder& op(std::string name, void (Base::*fn)()) {
    static_assert(std::is_base_of_v<Base, T>);
    info_.ops.push_back(OpInfo{std::move(name), [fn](Component& c) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T> constexpr unsigned hooksOf() {
  unsigned m = 0;
  if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), decltype(&Component::onPhysicsStep)>)
    m |= kHookPhysicsStep;
  if constexpr (!std::is_same_v<decltype(&T::onFrame), decltype(&Component::onFrame)>) m |= kHookFrame;
  if constexpr (!std::is_same_v<decltype(&T::onLateFrame), decltype(&Component::onLateFrame)>) m |= kHookLateFrame;
  if constexpr (!std::is_same_v<decltype(&T::onGui), decltype(&Component::onGui)>) m |= kHookGui;
  return m;
}

template <class T>
concept Reflectable = requires(TypeBuilder<T>& b) {
  T::reflect(b);
};
template <class R>
concept ReflectableRecord = requires(Fields<R>& b) {
  R::reflect(b);
}
&&!std::is_base_of_v<Component, R>;

class TypeRegistry {
 public:
  // Registers T under `name`; a second registration of the same type returns the first.
  template <class T> TypeInfo& add(std::string name);
  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index t) const;
  // The registered entry for T, registering it under its C++ name if nobody has.
  template <class T> const TypeInfo& of();
  std::vector<std::string> names() const;

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

std::string demangle(const char* name);

// ---- implementation ----

template <class Owner> template <class V, class B> Fields<Owner>& Fields<Owner>::field(std::string name, V B::*base) {
  static_assert(std::is_base_of_v<B, Owner> || std::is_same_v<B, Owner>);
  V Owner::*member = base;
  FieldInfo f;
  f.name = std::move(name);
  f.load = [member](void* owner, const Json& value, LoadContext& ctx) {
    return FieldCodec<V>::load(static_cast<Owner*>(owner)->*member, value, ctx);
  };
  if constexpr (requires(V & v, const RefMap& m) { FieldCodec<V>::remap(v, m); }) {
    f.remap = [member](void* owner, const RefMap& map) {
      FieldCodec<V>::remap(static_cast<Owner*>(owner)->*member, map);
    };
  }
  if constexpr (std::is_same_v<V, std::string>) {
    f.bytes = [member](const void* owner, std::string& out) {
      const std::string& v = static_cast<const Owner*>(owner)->*member;
      out.append(v).push_back('\0');
    };
  } else if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V> || std::is_same_v<V, Vec2> ||
                       std::is_same_v<V, Vec3> || std::is_same_v<V, Vec4> || std::is_same_v<V, Quat>) {
    f.bytes = [member](const void* owner, std::string& out) {
      const V& v = static_cast<const Owner*>(owner)->*member;
      out.append(reinterpret_cast<const char*>(&v), sizeof(V));
    };
  }
  out_.push_back(std::move(f));
  return *this;
}

template <class T> TypeInfo& TypeRegistry::add(std::string name) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from eng::Component");
  static_assert(std::is_copy_constructible_v<T>, "components are copyable: copies are how templates are instantiated");
  if (auto it = byType_.find(typeid(T)); it != byType_.end()) return *it->second;
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  info->cppType = typeid(T);
  info->create = [] { return std::unique_ptr<Component>(new T()); };
  info->clone = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
  info->self = [](Component* c) -> void* { return static_cast<T*>(c); };
  info->hooks = hooksOf<T>();
  if constexpr (Reflectable<T>) {
    TypeBuilder<T> b(*info);
    T::reflect(b);
  }
  TypeInfo* raw = info.get();
  types_.push_back(std::move(info));
  byName_[raw->name] = raw;
  byType_[typeid(T)] = raw;
  return *raw;
}

template <class T> const TypeInfo& TypeRegistry::of() {
  if (const TypeInfo* t = find(typeid(T))) return *t;
  return add<T>(demangle(typeid(T).name()));
}

// ---- codecs for plain values ----

template <> struct FieldCodec<bool> { static bool load(bool& v, const Json& j, LoadContext& ctx); };
template <> struct FieldCodec<int> { static bool load(int& v, const Json& j, LoadContext& ctx); };
template <> struct FieldCodec<float> { static bool load(float& v, const Json& j, LoadContext& ctx); };
template <> struct FieldCodec<double> { static bool load(double& v, const Json& j, LoadContext& ctx); };
template <> struct FieldCodec<std::string> { static bool load(std::string& v, const Json& j, LoadContext& ctx); };
template <> struct FieldCodec<Vec2> { static bool load(Vec2& v, const Json& j, LoadContext& ctx); };
template <> struct FieldCodec<Vec3> { static bool load(Vec3& v, const Json& j, LoadContext& ctx); };
// Colours: [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <> struct FieldCodec<Vec4> { static bool load(Vec4& v, const Json& j, LoadContext& ctx); };
// Rotations are written as Euler degrees [pitch, yaw, roll].
template <> struct FieldCodec<Quat> { static bool load(Quat& v, const Json& j, LoadContext& ctx); };
template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool load(E& v, const Json& j, LoadContext& ctx) {
    int i = 0;
    if (!FieldCodec<int>::load(i, j, ctx)) return false;
    v = static_cast<E>(i);
    return true;
  }
};

template <class V> struct FieldCodec<std::vector<V>> {
  static bool load(std::vector<V>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) return ctx.fail("a list");
    ctx.forget(v.data(), v.data() + v.size());
    v.clear();
    v.resize(j.size());  // sized first: deferred references point into the final storage
    for (std::size_t i = 0; i < j.size(); ++i) {
      ctx.push(i);
      const bool ok = FieldCodec<V>::load(v[i], j[i], ctx);
      ctx.pop();
      if (!ok) return false;
    }
    return true;
  }
  static void remap(std::vector<V>& v, const RefMap& m) requires requires(V& x, const RefMap& mm) {
    FieldCodec<V>::remap(x, mm);
  }
  {
    for (auto& x : v) FieldCodec<V>::remap(x, m);
  }
};

// References: a path "/Root/Child" from the scene root, "./Child" from the root of the
// template instance being built, or "@Template" for a template's prototype (to copy at run
// time). null leaves the handle empty.
template <> struct FieldCodec<GameObject*> {
  static bool load(GameObject*& v, const Json& j, LoadContext& ctx);
  static void remap(GameObject*& v, const RefMap& m);
};
template <> struct FieldCodec<Transform*> {
  static bool load(Transform*& v, const Json& j, LoadContext& ctx);
  static void remap(Transform*& v, const RefMap& m);
};
// Reads a reference into the handle at `slot`; it replaces whatever reference was written there
// before, and is dropped if the storage holding `slot` is reloaded (a list read again).
bool loadReference(const Json& j, LoadContext& ctx, const void* slot, LoadContext::Resolve set);
template <class C> struct FieldCodec<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static bool load(C*& v, const Json& j, LoadContext& ctx) {
    v = nullptr;
    C** slot = &v;
    return loadReference(j, ctx, slot, [slot](GameObject& go, std::string& expected) {
      *slot = go.component<C>();
      if (!*slot) expected = "an object with a " + demangle(typeid(C).name()) + " component";
      return *slot != nullptr;
    });
  }
  static void remap(C*& v, const RefMap& m) {
    if (auto it = m.find(v); it != m.end()) v = static_cast<C*>(static_cast<Component*>(it->second));
  }
};

// Records: an object whose keys are the record's reflected fields.
bool loadRecord(void* record, const std::vector<FieldInfo>& fields, const Json& j, LoadContext& ctx);
template <class R> const std::vector<FieldInfo>& recordFields() {
  static const std::vector<FieldInfo> fields = [] {
    std::vector<FieldInfo> out;
    Fields<R> b(out);
    R::reflect(b);
    return out;
  }();
  return fields;
}
template <ReflectableRecord R> struct FieldCodec<R> {
  static bool load(R& v, const Json& j, LoadContext& ctx) { return loadRecord(&v, recordFields<R>(), j, ctx); }
  static void remap(R& v, const RefMap& m) {
    for (const auto& f : recordFields<R>())
      if (f.remap) f.remap(&v, m);
  }
};

}  // namespace eng
