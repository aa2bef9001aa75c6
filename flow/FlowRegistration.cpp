#include "flow/FlowRegistration.h"

#include "engine/Engine.h"
#include "flow/Blackboard.h"
#include "flow/SingletonAlpha.h"
#include "flow/Tutorial.h"
#include "flow/loadlevel.h"
#include "flow/test.h"

namespace flow {

void registerFlow(eng::Engine& engine) {
  eng::TypeRegistry& t = engine.types();
  t.add<test>("test");
  t.add<loadlevel>("loadlevel");
  t.add<SingletonAlpha>("SingletonAlpha");
  t.add<Tutorial>("Tutorial");
  blackboard::install(engine);
}

}  // namespace flow
