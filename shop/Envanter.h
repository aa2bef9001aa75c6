#pragma once
// The inventory list: the owned catalogue entries in the order they were added. It sits on the
// shop's object; the shop adds to it. Its own row builder is available to the level data.
#include <vector>

#include "engine/Component.h"
#include "engine/Reflection.h"
#include "shop/EnvanterInfo.h"

class Envanter : public eng::Component {
 public:
  // Row template for EnvaterTut: children 0 image, 1 text label, 2 button with a clip player.
  eng::GameObject* slott = nullptr;
  std::vector<EnvanterInfo> envanterInfos;

  // One row per entry under scrollviewenvanter.
  void EnvaterTut();
  // The row buttons' press animation; it plays on the row built last.
  void onAnsi();

  static void reflect(eng::TypeBuilder<Envanter>& t);

 private:
  // Parent of the rows EnvaterTut builds.
  eng::Transform* scrollviewenvanter = nullptr;
  // The row built last.
  eng::GameObject* g = nullptr;
};
