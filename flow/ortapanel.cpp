#include "flow/ortapanel.h"

#include "engine/Engine.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/ui/Slider.h"
#include "flow/Duraklat.h"
#include "flow/loadlevel.h"
#include "flow/musicsingleton.h"

void ortapanel::bloodsound() {
  if (blood && blood_) blood_->setVolume(blood->value());
}

void ortapanel::musicsound() {
  if (!music) return;
  // A scene's own music source is silent once an earlier scene's player is kept alive: the
  // slider must reach the music that is actually playing.
  eng::SoundEmitter* target = musicsingleton::playing(engine());
  if (!target) target = music_;
  if (target) target->setVolume(music->value());
}

void ortapanel::okbuton() {
  if (eng::alive(ortapanelset)) ortapanelset->setActive(false);
  // Normal speed again, as far as the pause goes: an open shop still holds the game.
  if (Duraklat* pause = gameObject().component<Duraklat>()) pause->endPause();
}

void ortapanel::anamenubuton() {
  // The load waits for the curtain on game time: a paused game would never get there.
  if (Duraklat* pause = gameObject().component<Duraklat>()) pause->leave();
  if (load) load->Load_level();
  else engine().log().warn(gameObject().path() + ": no scene loader to go on with");
}

void ortapanel::reflect(eng::TypeBuilder<ortapanel>& t) {
  t.field("blood", &ortapanel::blood)
      .field("music", &ortapanel::music)
      .field("ortapanelset", &ortapanel::ortapanelset)
      .field("load", &ortapanel::load)
      .field("blood_", &ortapanel::blood_)
      .field("music_", &ortapanel::music_);
  t.op("bloodsound", &ortapanel::bloodsound)
      .op("musicsound", &ortapanel::musicsound)
      .op("okbuton", &ortapanel::okbuton)
      .op("anamenubuton", &ortapanel::anamenubuton);
}
