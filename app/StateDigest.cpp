#include "app/StateDigest.h"

#include <cinttypes>
#include <string>

#include "engine/Engine.h"
#include "engine/prefs/Prefs.h"

namespace app {

namespace {

// 64-bit FNV-1a: small, and all a comparison of two runs needs.
class Hash {
 public:
  void add(const std::string& bytes) {
    for (unsigned char c : bytes) {
      h_ ^= c;
      h_ *= 0x100000001b3ull;
    }
  }
  // Hashes the raw bytes of v, so T must hold no padding or pointers, which could differ between
  // equal states.
  template <class T> void addValue(const T& v) { add(std::string(reinterpret_cast<const char*>(&v), sizeof(T))); }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

void addObject(const eng::Transform& t, Hash& h, std::string& scratch) {
  const eng::GameObject& go = t.gameObject();
  h.add(go.name);
  h.add(go.tag);
  h.addValue(go.activeSelf());
  h.addValue(t.localPosition());
  h.addValue(t.localRotation());
  h.addValue(t.localScale());
  for (const auto& c : go.allComponents()) {
    const eng::TypeInfo& type = c->type();
    h.add(type.name);
    h.addValue(c->enabled());
    const void* self = type.self(c.get());
    for (const eng::FieldInfo& f : type.fields) {
      if (!f.bytes) continue;
      scratch.clear();
      f.bytes(self, scratch);
      h.add(scratch);
    }
  }
  for (const eng::Transform* child : t.children()) addObject(*child, h, scratch);
}

}  // namespace

std::uint64_t stateDigest(eng::Engine& engine, const eng::Prefs* prefs) {
  Hash h;
  h.addValue(engine.clock().time);
  // Counts are hashed at 64 bits, so a build where long is 32 bits (the browser's) hashes alike.
  h.addValue(static_cast<std::int64_t>(engine.clock().physicsSteps));
  if (eng::Scene* scene = engine.scene()) {
    h.addValue(scene->buildIndex());
    eng::Random random = scene->random();  // a copy: its next draw stands for its state
    h.addValue(random.next());
    std::string scratch;
    for (const eng::Transform* root : scene->rootTransforms()) addObject(*root, h, scratch);
  }
  if (prefs)
    for (const auto& [key, value] : prefs->entries()) {
      h.add(key);
      h.add(value);
    }
  return h.value();
}

void DigestPrinter::afterStep(long step, eng::Engine& engine, const eng::Prefs* prefs) {
  if (every_ <= 0 || step % every_ != 0) return;
  std::fprintf(out_, "digest %ld %016" PRIx64 "\n", step, stateDigest(engine, prefs));
  // Whole lines at once: the log's lines on standard error go between them, never inside one.
  std::fflush(out_);
  printed_ = step;
}

void DigestPrinter::atEnd(long steps, eng::Engine& engine, const eng::Prefs* prefs) {
  if (every_ <= 0 || printed_ == steps) return;
  std::fprintf(out_, "digest %ld %016" PRIx64 "\n", steps, stateDigest(engine, prefs));
  std::fflush(out_);
  printed_ = steps;
}

}  // namespace app
