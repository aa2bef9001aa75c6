/*
 * Leads the player through the lesson by hiding one marker and showing the next as the taught
 * controls report their presses. onCreate decides whether the lesson runs, and One, Two and Theree
 * do nothing unless `running` is set. The counter `a` tells the two presses of the first control
 * apart.
 */
#include "flow/Tutorial.h"

#include "engine/Engine.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/prefs/Prefs.h"
#include "flow/SaveKeys.h"
#include "flow/Store.h"

namespace {

eng::anim::ClipPlayer* clipsOf(eng::GameObject* marker) {
  return eng::alive(marker) ? marker->component<eng::anim::ClipPlayer>() : nullptr;
}

// Markers and their clip players are tested with eng::alive in these helpers, so an unset or
// destroyed one is skipped.
void show(eng::GameObject* marker, bool on) {
  if (eng::alive(marker)) marker->setActive(on);
}

void stop(eng::anim::ClipPlayer* clips) {
  if (eng::alive(clips)) clips->stop();
}

void queue(eng::anim::ClipPlayer* clips, const char* clip) {
  if (eng::alive(clips)) clips->queue(clip);
}

}  // namespace

void Tutorial::reflect(eng::TypeBuilder<Tutorial>& t) {
  t.field("Buton1", &Tutorial::Buton1)
      .field("Buton2", &Tutorial::Buton2)
      .field("Buton3", &Tutorial::Buton3)
      .field("a", &Tutorial::a)
      .op("One", &Tutorial::One)
      .op("Two", &Tutorial::Two)
      .op("Theree", &Tutorial::Theree);
}

void Tutorial::onCreate() {
  const eng::Prefs* prefs = flow::store(*this);
  // Only the presence of the key counts, not its value.
  if (prefs && prefs->hasKey(keys::Tutorial)) return;  // learnt in an earlier run
  running = true;
  show(Buton1, true);
  show(Buton2, true);
  buton1 = clipsOf(Buton1);
  buton2 = clipsOf(Buton2);
  buton3 = clipsOf(Buton3);
  queue(buton1, "tutorial1");
  queue(buton2, "tutorial2");
}

void Tutorial::One() {
  if (!running) return;
  // `before` is 0 on the first press and 1 on the second, which brings up the third marker; from 2
  // on nothing more happens.
  const int before = a++;
  if (before == 0) {
    stop(buton1);
    show(Buton1, false);
  } else if (before == 1) {
    stop(buton1);
    show(Buton1, false);
    show(Buton3, true);
    queue(buton3, "tutorial3");
  }
}

void Tutorial::Two() {
  if (!running) return;
  stop(buton2);
  show(Buton2, false);
  show(Buton1, true);
  queue(buton1, "tutorial1");
}

void Tutorial::Theree() {
  if (!running) return;
  stop(buton3);
  show(Buton3, false);
  // Learnt: later presses of the taught controls in this scene bring no marker back.
  running = false;
  if (eng::Prefs* prefs = flow::store(*this)) prefs->setString(keys::Tutorial, keys::TutorialDone);
  engine().log().event("tutorial", "done");
}
