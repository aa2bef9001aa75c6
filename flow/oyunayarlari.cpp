/*
 * Handlers for a menu's settings: the panel is switched on and off, the slider's value is copied
 * to the sound source, and quitting is logged and passed on. Here `ortapanel` is a game object,
 * not the component class of that name.
 */
#include "flow/oyunayarlari.h"

#include "engine/Engine.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/scenes/SceneLoader.h"
#include "engine/ui/Slider.h"
#include "flow/SingletonAlpha.h"
#include "flow/loadlevel.h"

void oyunayarlari::options() {
  if (eng::alive(ortapanel)) ortapanel->setActive(true);
}

void oyunayarlari::optionsgeri() {
  if (eng::alive(ortapanel)) ortapanel->setActive(false);
}

void oyunayarlari::sesvalue() {
  if (slider && source) source->setVolume(slider->value());
}

void oyunayarlari::cikis() {
  engine().log().event("quit", gameObject().path());
  // The scene loader is asked to quit when there is one; otherwise the request goes straight to
  // the engine.
  if (eng::SceneLoader* loader = engine().service<eng::SceneLoader>()) loader->quit();
  else engine().requestQuit();
}

void oyunayarlari::reflect(eng::TypeBuilder<oyunayarlari>& t) {
  t.field("ortapanel", &oyunayarlari::ortapanel)
      .field("slider", &oyunayarlari::slider)
      .field("source", &oyunayarlari::source)
      .field("levelload", &oyunayarlari::levelload)
      .field("alpha", &oyunayarlari::alpha);
  t.op("options", &oyunayarlari::options)
      .op("optionsgeri", &oyunayarlari::optionsgeri)
      .op("sesvalue", &oyunayarlari::sesvalue)
      .op("cikis", &oyunayarlari::cikis);
}
