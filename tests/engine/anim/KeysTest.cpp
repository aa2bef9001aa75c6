#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/anim/Clip.h"

namespace {

using eng::Quat;

std::vector<std::uint32_t> words(const Quat& q) {
  std::vector<std::uint32_t> w(4);
  std::memcpy(w.data(), &q, sizeof q);
  return w;
}

// Rotation keys keep what a slerp works out from the keys alone; a sample must still be glm's
// slerp to the last bit, on either side of the sphere and where the keys nearly meet.
TEST(RotationKeys, SampleAsSlerpDoesToTheLastBit) {
  const std::vector<std::pair<const char*, std::vector<Quat>>> cases = {
      {"a quarter turn", {Quat{1, 0, 0, 0}, eng::quatFromEuler({0, 90, 0})}},
      {"the far side of the sphere", {eng::quatFromEuler({10, 20, 0}), -eng::quatFromEuler({-30, 140, 5})}},
      {"nearly the same", {eng::quatFromEuler({0, 10, 0}), eng::quatFromEuler({0, 10.001f, 0})}},
      {"the same", {eng::quatFromEuler({5, 5, 5}), eng::quatFromEuler({5, 5, 5})}},
      {"three keys",
       {eng::quatFromEuler({-18, 0, 6}), eng::quatFromEuler({-165, 0, 8}), eng::quatFromEuler({-60, 0, 4})}},
  };
  for (const auto& [what, values] : cases) {
    SCOPED_TRACE(what);
    eng::anim::Keys<Quat> keys;
    for (std::size_t i = 0; i < values.size(); ++i) keys.times.push_back(0.7f * static_cast<float>(i));
    keys.values = values;
    const eng::anim::Keys<Quat> plain = keys;  // never prepared: samples by glm::slerp
    keys.prepare();
    ASSERT_EQ(keys.arcs.size() + 1, values.size());
    for (float t = -0.1f; t < keys.times.back() + 0.1f; t += 0.013f)
      EXPECT_EQ(words(keys.sample(t)), words(plain.sample(t))) << t;
  }
}

}  // namespace
