#include "flow/SingletonAlpha.h"

#include "engine/ui/Image.h"

void SingletonAlpha::onCreate() { SetHidden(); }

void SingletonAlpha::SetHidden() {
  if (!Alpha) return;
  Alpha->setEnabled(true);
  Alpha->setOpacity(1.0f);
  Alpha->crossFadeOpacity(0.0f, kOpenSeconds);
  invoke("Enable", kOpenSeconds);
}

void SingletonAlpha::SetVisible() {
  if (!Alpha) return;
  // A scene left within its first two seconds: the opening's switch-off must not cut the
  // closing curtain away.
  cancelInvoke("Enable");
  Alpha->setEnabled(true);
  Alpha->setOpacity(0.0f);
  Alpha->crossFadeOpacity(1.0f, kCloseSeconds);
}

void SingletonAlpha::Enable() {
  if (Alpha) Alpha->setEnabled(false);
}

void SingletonAlpha::reflect(eng::TypeBuilder<SingletonAlpha>& t) {
  t.field("Alpha", &SingletonAlpha::Alpha);
  t.op("SetHidden", &SingletonAlpha::SetHidden)
      .op("SetVisible", &SingletonAlpha::SetVisible)
      .op("Enable", &SingletonAlpha::Enable);
}
