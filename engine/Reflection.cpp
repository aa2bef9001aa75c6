/*
 * Turns JSON values into the fields of registered types and keeps track of where in which file the
 * loading stands. loadRecord matches each key to a field and hands the value to that field's
 * loader, which either writes it or reports what was expected at the current path. References to
 * objects are not looked up at once: they are queued with their position and a setter to run
 * later. All of this shares one LoadContext, whose push and pop, and enter and leave, have to be
 * paired for paths to stay right.
 */
#include "engine/Reflection.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/Engine.h"

namespace eng {

std::string demangle(const char* name) {
  int status = 0;
  // The demangler allocates its result with malloc, hence the free below, which accepts null. A
  // name it cannot demangle is returned unchanged.
  char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string s = status == 0 && out ? out : name;
  std::free(out);
  return s;
}

// ---- LoadContext ----

void LoadContext::push(std::string_view key) {
  // The mark is the path's length before this step, so pop can cut the step off without parsing
  // escapes: from "/x", pushing "a/b" gives "/x/a~1b", and pop resizes to 2.
  marks_.push_back(path_.size());
  path_ += '/';
  // JSON pointer escaping, so the path can be pasted into a JSON tool.
  for (char c : key) {
    if (c == '~') path_ += "~0";
    else if (c == '/') path_ += "~1";
    else path_ += c;
  }
}

void LoadContext::push(std::size_t index) {
  marks_.push_back(path_.size());
  path_ += '/';
  path_ += std::to_string(index);
}

void LoadContext::pop() {
  if (marks_.empty()) return;
  path_.resize(marks_.back());
  marks_.pop_back();
}

bool LoadContext::fail(std::string_view expected) { return failAt(file_, path_, expected); }

// The first failure wins and later ones leave it untouched, so the report names the original
// cause. The result is always false, which lets a loader fail and return in one statement.
bool LoadContext::failAt(const std::string& file, const std::string& path, std::string_view expected) {
  if (error_.empty()) {
    error_ = std::string(expected);
    errorPath_ = path.empty() ? "/" : path;
    errorFile_ = file;
  }
  return false;
}

// Sets the current position aside and continues in another file or place. The marks start empty,
// so a pop here cannot cut into the path that was entered. Calls nest, and each needs its own
// leave.
void LoadContext::enter(std::string file, std::string path) {
  saved_.push_back(Saved{std::move(file_), std::move(path_), std::move(marks_)});
  file_ = std::move(file);
  path_ = std::move(path);
  marks_.clear();
}

void LoadContext::leave() {
  if (saved_.empty()) return;
  file_ = std::move(saved_.back().file);
  path_ = std::move(saved_.back().path);
  marks_ = std::move(saved_.back().marks);
  saved_.pop_back();
}

// File, path and local root are stored now because they will have moved on when the reference is
// resolved. A slot holds at most one live reference: queuing another for the same address forgets
// the earlier one, so the later value wins.
void LoadContext::defer(std::string reference, Resolve set, const void* slot) {
  if (slot) forget(slot, static_cast<const char*>(slot) + 1);
  pending_.push_back(Pending{std::move(reference), file_, path_, localRoot_, std::move(set), slot});
  if (slot) slots_[static_cast<const char*>(slot)] = pending_.size() - 1;
}

// Covers slots in the half-open range from begin to end. Entries are flagged rather than erased,
// since slots_ holds indices into pending_ and removing one would shift the rest.
void LoadContext::forget(const void* begin, const void* end) {
  const auto first = slots_.lower_bound(static_cast<const char*>(begin));
  const auto last = slots_.lower_bound(static_cast<const char*>(end));
  for (auto it = first; it != last; ++it) pending_[it->second].forgotten = true;
  slots_.erase(first, last);
}

void LoadContext::afterLoad(Check check) { checks_.push_back(PendingCheck{file_, path_, std::move(check)}); }

const Json* LoadContext::asset(std::string_view name) const {
  if (!assets_) return nullptr;
  auto it = assets_->find(name);
  return it == assets_->end() ? nullptr : it->second;
}

void LoadContext::setAssetOrigin(const std::string& name, std::string file, std::string path) {
  assetOrigins_[name] = {std::move(file), std::move(path)};
}

// On true the position is now where the asset was defined, and the caller owes a leave. On false
// nothing has changed.
bool LoadContext::enterAsset(std::string_view name) {
  auto it = assetOrigins_.find(std::string(name));
  if (it == assetOrigins_.end()) return false;
  enter(it->second.first, it->second.second);
  return true;
}

// ---- TypeInfo / TypeRegistry ----

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view n) const {
  for (const auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

// Fields whose type has no remap function are skipped; self turns the component into the pointer
// the field functions work on.
void TypeInfo::remap(Component& c, const RefMap& map) const {
  for (const auto& f : fields)
    if (f.remap) f.remap(self(&c), map);
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index t) const {
  auto it = byType_.find(t);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& t : types_) out.push_back(t->name);
  return out;
}

// ---- codecs ----

bool FieldCodec<bool>::load(bool& v, const Json& j, LoadContext& ctx) {
  if (!j.is_boolean()) return ctx.fail("true or false");
  v = j.get<bool>();
  return true;
}

// A whole number written with a fraction part is accepted too: 3.0 loads as 3, while 3.5 is
// refused.
bool FieldCodec<int>::load(int& v, const Json& j, LoadContext& ctx) {
  if (j.is_number_integer()) {
    const auto x = j.get<long long>();
    if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max()) return ctx.fail("a 32-bit integer");
    v = static_cast<int>(x);
    return true;
  }
  if (j.is_number_float()) {
    const double d = j.get<double>();
    // The range test has to come before the cast, because converting a double that does not fit an
    // int is undefined.
    if (std::floor(d) == d && std::abs(d) < 2147483648.0) {
      v = static_cast<int>(d);
      return true;
    }
  }
  return ctx.fail("an integer");
}

namespace {
// A double past the float range would turn into an infinity the game's arithmetic cannot handle.
bool fitsFloat(const Json& j) {
  const double d = j.get<double>();
  return std::isfinite(d) && std::abs(d) <= double(std::numeric_limits<float>::max());
}
}  // namespace

bool FieldCodec<float>::load(float& v, const Json& j, LoadContext& ctx) {
  if (!j.is_number()) return ctx.fail("a number");
  if (!fitsFloat(j)) return ctx.fail("a number within the range of a 32-bit float");
  v = j.get<float>();
  return true;
}

bool FieldCodec<double>::load(double& v, const Json& j, LoadContext& ctx) {
  if (!j.is_number()) return ctx.fail("a number");
  v = j.get<double>();
  return true;
}

bool FieldCodec<std::string>::load(std::string& v, const Json& j, LoadContext& ctx) {
  if (!j.is_string()) return ctx.fail("a string");
  v = j.get<std::string>();
  return true;
}

namespace {
// Needs n adjacent floats at out; the vector codecs pass the address of x and count on the other
// components following it. Elements are written as they are read, so a failure part way leaves the
// earlier ones changed.
bool loadFloats(float* out, std::size_t n, const Json& j, LoadContext& ctx, const char* expected) {
  if (!j.is_array() || j.size() != n) return ctx.fail(expected);
  for (std::size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return ctx.fail(expected);
    if (!fitsFloat(j[i])) return ctx.fail(std::string(expected) + " within the range of a 32-bit float");
    out[i] = j[i].get<float>();
  }
  return true;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool FieldCodec<Vec2>::load(Vec2& v, const Json& j, LoadContext& ctx) {
  return loadFloats(&v.x, 2, j, ctx, "an array of 2 numbers");
}

bool FieldCodec<Vec3>::load(Vec3& v, const Json& j, LoadContext& ctx) {
  return loadFloats(&v.x, 3, j, ctx, "an array of 3 numbers");
}

bool FieldCodec<Vec4>::load(Vec4& v, const Json& j, LoadContext& ctx) {
  constexpr const char* kExpected = "a colour: [r, g, b, a] or \"#rrggbb\" or \"#rrggbbaa\"";
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return ctx.fail(kExpected);
    float c[4] = {0, 0, 0, 1};
    // Each pass takes two digits after the '#': three passes for 7 characters, four for 9. With
    // "#ff8000" the channels become 255/255 = 1, 128/255 = about 0.502 and 0, and alpha keeps its
    // preset 1.
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      const int hi = hexDigit(s[1 + i * 2]);
      const int lo = hexDigit(s[2 + i * 2]);
      if (hi < 0 || lo < 0) return ctx.fail(kExpected);
      c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    v = Vec4{c[0], c[1], c[2], c[3]};
    return true;
  }
  if (j.is_array() && j.size() == 3) {
    // Only x, y and z are read from three numbers, so without this alpha would keep whatever the
    // field held before.
    v.w = 1.0f;
    return loadFloats(&v.x, 3, j, ctx, kExpected);
  }
  // Values of any other shape also end here and are refused with the colour message.
  return loadFloats(&v.x, 4, j, ctx, kExpected);
}

bool FieldCodec<Quat>::load(Quat& v, const Json& j, LoadContext& ctx) {
  Vec3 e;
  if (!loadFloats(&e.x, 3, j, ctx, "Euler angles in degrees [pitch, yaw, roll]")) return false;
  v = quatFromEuler(e);
  return true;
}

// Null must also cancel a reference queued earlier for the slot; otherwise that one would still be
// resolved and overwrite the null. The pointer itself is cleared by the codecs before they call
// this.
bool loadReference(const Json& j, LoadContext& ctx, const void* slot, LoadContext::Resolve set) {
  if (j.is_null()) {
    if (slot) ctx.forget(slot, static_cast<const char*>(slot) + 1);
    return true;
  }
  if (!j.is_string() || j.get<std::string>().empty())
    return ctx.fail("a reference: \"/Path/To/Object\", \"./Child\", \"@Template\" or null");
  ctx.defer(j.get<std::string>(), std::move(set), slot);
  return true;
}

// The setter captures the field's address, so the field must stay where it is until the reference
// is resolved or forgotten. Until then it reads as null.
bool FieldCodec<GameObject*>::load(GameObject*& v, const Json& j, LoadContext& ctx) {
  v = nullptr;
  GameObject** slot = &v;
  return loadReference(j, ctx, slot, [slot](GameObject& go, std::string&) {
    *slot = &go;
    return true;
  });
}

void FieldCodec<GameObject*>::remap(GameObject*& v, const RefMap& m) {
  // A pointer the map lacks is kept, so a reference to something outside the mapped objects still
  // points there.
  if (auto it = m.find(v); it != m.end()) v = static_cast<GameObject*>(it->second);
}

bool FieldCodec<Transform*>::load(Transform*& v, const Json& j, LoadContext& ctx) {
  v = nullptr;
  Transform** slot = &v;
  return loadReference(j, ctx, slot, [slot](GameObject& go, std::string&) {
    *slot = &go.transform();
    return true;
  });
}

void FieldCodec<Transform*>::remap(Transform*& v, const RefMap& m) {
  // The cast is unchecked: a Transform key must map to a Transform.
  if (auto it = m.find(v); it != m.end()) v = static_cast<Transform*>(it->second);
}

// Only the keys present are written and other fields keep their values, so a second record can be
// applied over a first. Loading stops at the first failure, with the fields before it already set.
bool loadRecord(void* record, const std::vector<FieldInfo>& fields, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) return ctx.fail("an object of fields");
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Pushed before the lookup so that an unknown key is reported with its own path.
    ctx.push(it.key());
    const FieldInfo* f = nullptr;
    for (const auto& fi : fields)
      if (fi.name == it.key()) f = &fi;
    if (!f) {
      std::string known;
      for (const auto& fi : fields) known += (known.empty() ? "" : ", ") + fi.name;
      ctx.fail("a known field (one of: " + known + ")");
      return false;
    }
    const bool ok = f->load(record, it.value(), ctx);
    // Popping before the result is tested loses nothing, as a failure has already copied the path.
    ctx.pop();
    if (!ok) return false;
  }
  return true;
}

}  // namespace eng
