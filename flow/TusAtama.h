#pragma once
// The key bindings: one key for each keyboard action, read from the store at creation and
// handed to the input, and the screens that show them. On the rebinding screen a row's button
// waits for the next key; a key another action holds (or an arrow key, which always walks) is
// refused with a message, Escape gives up (unless it is the pause action's row), and any other
// key is bound and stored at once. The controls screen lists the keys, the mouse and the
// touch layout.
#include <string>

#include "engine/Component.h"
#include "engine/Reflection.h"
#include "flow/KeyActions.h"

namespace eng::ui {
class Label;
}

class TusAtama : public eng::Component {
 public:
  // One row per action, in the order of actions::All: child 0 the action's name, child 1 a
  // button whose child 0 shows its key.
  eng::GameObject* satirlar = nullptr;
  // The rebinding screen's message line.
  eng::ui::Label* uyari = nullptr;
  // The controls screen's text.
  eng::ui::Label* kontroller = nullptr;

  void onCreate() override;
  void onFrame(float dt) override;

  // Every action back to its default key.
  void Varsayilan();

  // A row is waiting for its key. Only while the rows are on screen: leaving the screen (its
  // back button, resume, a scene change) gives up the wait, or the next key pressed in play
  // would be bound.
  bool waiting() const;
  // A key went to this screen in the current frame (so nothing else acts on it).
  bool tookKeyThisFrame() const;
  // Starts waiting for the key of actions::All[row].
  void listen(int row);

  static void reflect(eng::TypeBuilder<TusAtama>& t);

 private:
  void load();
  // Binds and stores; false with the message shown when the key is taken.
  bool assign(const actions::Action& action, eng::input::Key key);
  bool assignPad(const actions::Action& action, eng::input::PadButton button);
  void apply();
  void showRows();
  void showControls();
  void say(const std::string& text);
  bool rowsShown() const;

  int waiting_ = -1;
  long tookFrame_ = -1;
  unsigned shownRevision_ = 0;  // the translator's, when the controls were last written
};
