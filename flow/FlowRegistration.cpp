/*
 * Adds the flow components to the engine's type registry, each under a text name, then installs
 * the blackboard's scene module.
 */
#include "flow/FlowRegistration.h"

#include "engine/Engine.h"
#include "flow/Ayarlar.h"
#include "flow/Blackboard.h"
#include "flow/Duraklat.h"
#include "flow/KillCounter.h"
#include "flow/Kisayollar.h"
#include "flow/SingletonAlpha.h"
#include "flow/TusAtama.h"
#include "flow/Tutorial.h"
#include "flow/YeniOyun.h"
#include "flow/loadlevel.h"
#include "flow/musicsingleton.h"
#include "flow/ortapanel.h"
#include "flow/oyunayarlari.h"
#include "flow/test.h"

namespace flow {

void registerFlow(eng::Engine& engine) {
  eng::TypeRegistry& t = engine.types();
  // The names are plain strings, so renaming a class does not change the name it is registered
  // under.
  t.add<test>("test");
  t.add<loadlevel>("loadlevel");
  t.add<SingletonAlpha>("SingletonAlpha");
  t.add<Tutorial>("Tutorial");
  t.add<KillCounter>("KillCounter");
  t.add<oyunayarlari>("oyunayarlari");
  t.add<ortapanel>("ortapanel");
  t.add<musicsingleton>("musicsingleton");
  t.add<Ayarlar>("Ayarlar");
  t.add<TusAtama>("TusAtama");
  t.add<Duraklat>("Duraklat");
  t.add<Kisayollar>("Kisayollar");
  t.add<YeniOyun>("YeniOyun");
  // Without this call, ending a scene would leave statics such as WeaponClass::bot1 pointing into
  // it.
  blackboard::install(engine);
}

}  // namespace flow
