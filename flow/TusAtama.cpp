/*
 * Loads, shows and changes the key and pad button of each action. The input service's bindings are
 * the working copy: load() fills them from the store, assign() and assignPad() change both, and
 * the rows and the controls text are written from them. A row's button calls listen(), and onFrame
 * then hands the next press to one of the assign methods until one succeeds or the player gives
 * up. The walking keys are also copied into the axis settings, so apply() has to follow every
 * change of keys.
 */
#include "flow/TusAtama.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

#include "engine/Engine.h"
#include "engine/input/InputState.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Shown.h"
#include "engine/text/Translator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "flow/PanelChildren.h"
#include "flow/SettingsKeys.h"
#include "flow/Store.h"

namespace {

using eng::input::Key;

// Child positions inside a row. Row i under satirlar belongs to actions::All[i], so the rows must
// stand in the order of that table.
constexpr int kRowName = 0;
constexpr int kRowButton = 1;

bool isArrow(Key k) { return std::find(actions::Arrows.begin(), actions::Arrows.end(), k) != actions::Arrows.end(); }

// Null for an id outside the table; the callers then show the id itself in their message.
const actions::Action* byId(std::string_view id) {
  for (const actions::Action* a : actions::All)
    if (a->id == id) return a;
  return nullptr;
}

std::string keyText(Key k) { return std::string(eng::input::keyName(k)); }

}  // namespace

void TusAtama::onCreate() {
  // load() comes first: apply(), showRows() and showControls() all read the bindings it sets.
  load();
  apply();
  if (eng::alive(satirlar))
    for (int i = 0; i < int(actions::All.size()); ++i) {
      eng::GameObject* button = flow::panelChild(flow::panelChild(satirlar, i), kRowButton);
      if (auto* b = button ? button->component<eng::ui::Button>() : nullptr)
        b->addListener(this, [this, i] { listen(i); });
    }
  showRows();
  showControls();
}

// Settles the keys in two passes, stored ones and then defaults, so that every action ends with a
// key and no two share one. Only then does it touch the live bindings. Without a store all actions
// take their defaults.
void TusAtama::load() {
  eng::input::InputState* in = engine().service<eng::input::InputState>();
  if (!in) return;
  const eng::Prefs* prefs = flow::store(*this);
  constexpr std::size_t n = actions::All.size();
  std::array<std::optional<Key>, n> chosen;
  // Index of the action that has key k so far, or -1. An action still without a key matches
  // nothing.
  auto holderOf = [&](Key k) -> int {
    for (std::size_t i = 0; i < n; ++i)
      if (chosen[i] == k) return int(i);
    return -1;
  };
  // Stored keys first; an unknown name, an arrow or a key stored twice is not used.
  for (std::size_t i = 0; i < n; ++i) {
    const actions::Action& a = *actions::All[i];
    if (!prefs || !prefs->hasKey(settings::bindingKey(a))) continue;
    const std::string name = prefs->getString(settings::bindingKey(a));
    const std::optional<Key> k = eng::input::keyFromName(name);
    // The earlier action in the table wins a key stored twice: with "R" stored for both ileri and
    // sol, ileri keeps R, and sol gets a warning and is left for the second pass, which gives it
    // A.
    if (k && !isArrow(*k) && holderOf(*k) < 0) {
      chosen[i] = k;
      continue;
    }
    // A hand-edited or damaged value may be anything: quote only its start.
    const std::string shown = name.size() > 24 ? name.substr(0, 24) + "..." : name;
    engine().log().warn("the stored key \"" + shown + "\" for " + std::string(a.id) + " cannot be used; its default " +
                        keyText(a.fallback) + " is");
  }
  // Then every other action its default. A stored key that took another action's default gives
  // it back, and that action goes to its own default in turn, so one stray value moves nothing
  // else (defaults differ, so this ends).
  std::function<void(std::size_t)> takeDefault = [&](std::size_t i) {
    const actions::Action& a = *actions::All[i];
    // The holder must be looked up before chosen[i] is set, or the search could find i itself.
    // Example: ileri is stored as R and vur has nothing stored. vur finds ileri holding R, takes
    // R, and the call for ileri then gives it W, which nobody holds.
    const int holder = holderOf(a.fallback);
    chosen[i] = a.fallback;
    if (holder < 0 || std::size_t(holder) == i) return;
    const actions::Action& other = *actions::All[std::size_t(holder)];
    engine().log().warn("the stored key " + keyText(a.fallback) + " for " + std::string(other.id) +
                        " is the default of " + std::string(a.id) + "; " + std::string(a.id) + " keeps it and " +
                        std::string(other.id) + " takes its own default " + keyText(other.fallback));
    takeDefault(std::size_t(holder));
  };
  for (std::size_t i = 0; i < n; ++i)
    if (!chosen[i]) takeDefault(i);
  eng::input::KeyBindings& b = in->bindings();
  // bind() can refuse a key that another action holds, so the old bindings go first. Each
  // chosen[i] has a value by now, because the second pass filled the empty ones.
  b.clear();
  for (std::size_t i = 0; i < n; ++i) b.bind(actions::All[i]->id, *chosen[i]);
  // The pad's buttons: stored ones where they name a button no other action has, else the
  // defaults.
  for (const actions::Action* a : actions::All) {
    // The action's own old button is dropped before the check below, so it does not count as
    // taken. The walking actions have no pad default: their stored button is not read and they
    // stay unbound.
    in->unbindPad(a->id);
    std::optional<eng::input::PadButton> button = a->pad;
    if (prefs && a->pad && prefs->hasKey(settings::padBindingKey(*a)))
      if (const auto stored = eng::input::padButtonFromName(prefs->getString(settings::padBindingKey(*a))))
        if (in->padActionOf(*stored).empty()) button = *stored;
    if (button) in->bindPad(a->id, *button);
  }
  // B goes back, as Escape does: it closes what the pause key closes.
  in->bindPad(actions::Pause.id, eng::input::PadButton::B);
}

// Compares frame numbers, so the answer turns false by itself on the next frame. Duraklat needs it
// because waiting_ is already cleared when a press has been accepted, and the same press would
// otherwise act as the pause key too.
bool TusAtama::tookKeyThisFrame() const { return tookFrame_ == scene().clock().frame; }

// Only notes the row; the press itself is picked up in onFrame. Choosing another row while waiting
// replaces the first, and an index outside the table is ignored.
void TusAtama::listen(int row) {
  if (row < 0 || row >= int(actions::All.size())) return;
  waiting_ = row;
  say(eng::text::format(eng::text::N_("\"{0}\" için bir tuşa bas (Esc: vazgeç)"),
                        {actions::All[std::size_t(row)]->label}));
}

bool TusAtama::rowsShown() const { return eng::alive(satirlar) && satirlar->activeInHierarchy(); }

// Also asks whether the rows are showing, so a wait left behind by a closed screen does not block
// the pause key before onFrame clears it.
bool TusAtama::waiting() const { return waiting_ >= 0 && rowsShown(); }

void TusAtama::onFrame(float) {
  // The pad's line is put together in the player's language: a change of language writes it anew.
  if (const auto* translator = engine().service<eng::text::Translator>();
      translator && translator->revision() != shownRevision_)
    showControls();
  if (waiting_ < 0) return;
  // Closing the rows screen cancels the wait; otherwise a key pressed later in the game would be
  // taken as a new binding.
  if (!rowsShown()) {
    waiting_ = -1;
    say("");
    return;
  }
  const eng::input::InputState* in = engine().service<eng::input::InputState>();
  if (!in) return;
  // A pad button binds the pad's side of the action (B gives up, as Escape does).
  for (std::size_t b = 0; b < eng::input::kPadButtonCount; ++b) {
    const auto button = static_cast<eng::input::PadButton>(b);
    if (!in->pad().buttonDown(button)) continue;
    // Marked before the outcome is known: a press that is refused or gives up is used up as well,
    // so B here does not also leave the screen.
    tookFrame_ = scene().clock().frame;
    const actions::Action& action = *actions::All[std::size_t(waiting_)];
    // An action without a pad button, one of the four walking ones, ends the wait with a hint that
    // the left stick does it.
    if (button == eng::input::PadButton::B || !action.pad) {
      if (!action.pad && button != eng::input::PadButton::B) say(eng::text::N_("Yürümek sol çubukla"));
      else say("");
      waiting_ = -1;
      return;
    }
    // A refused button leaves waiting_ set, so the player can press another at once. The keyboard
    // branch does the same.
    if (assignPad(action, button)) waiting_ = -1;
    return;
  }
  for (int k = 0; k < eng::input::kKeyCount; ++k) {
    if (!in->keyDown(Key(k))) continue;
    tookFrame_ = scene().clock().frame;
    const actions::Action& action = *actions::All[std::size_t(waiting_)];
    // Escape gives up, except on the row of Pause, where it is a key to bind like the others.
    // Comparing addresses works because All points at the named constants themselves.
    if (Key(k) == Key::Escape && &action != &actions::Pause) {
      waiting_ = -1;
      say("");
      return;
    }
    if (assign(action, Key(k))) waiting_ = -1;
    return;
  }
}

// Returns true only when the key is bound, which is what ends the wait in onFrame. Each refusal
// leaves the bindings and the store as they were and tells the player why.
bool TusAtama::assign(const actions::Action& action, Key key) {
  eng::input::InputState* in = engine().service<eng::input::InputState>();
  if (!in) return false;
  if (isArrow(key)) {
    say(eng::text::format(eng::text::N_("{0} tuşu her zaman yürütür; başka bir tuş seç"), {keyText(key)}));
    return false;
  }
  std::string holder;
  // A key in use is refused, not swapped: pressing R for dukkan while vur holds it names "Vur" in
  // the message, and dukkan keeps its own key.
  if (!in->bindings().bind(action.id, key, &holder)) {
    const actions::Action* other = byId(holder);
    say(eng::text::format(eng::text::N_("{0} tuşu zaten \"{1}\" için kullanılıyor"),
                          {keyText(key), other ? other->label : std::string_view(holder)}));
    return false;
  }
  // Without a store the new key still works, but only until the bindings are next loaded.
  if (eng::Prefs* prefs = flow::store(*this)) prefs->setString(settings::bindingKey(action), keyText(key));
  engine().log().event("binding", std::string(action.id) + " " + keyText(key));
  // The axes keep their own copies of the walking keys; without this a rebound ileri would go on
  // walking with the old key.
  apply();
  say(std::string(action.label) + ": " + keyText(key));
  showRows();
  showControls();
  return true;
}

// The pad's counterpart of assign(). It looks for another holder itself before binding, and
// accepts the button the action already has.
bool TusAtama::assignPad(const actions::Action& action, eng::input::PadButton button) {
  eng::input::InputState* in = engine().service<eng::input::InputState>();
  if (!in) return false;
  const std::string holder = in->padActionOf(button);
  if (!holder.empty() && holder != action.id) {
    const actions::Action* other = byId(holder);
    say(eng::text::format(eng::text::N_("{0} zaten \"{1}\" için kullanılıyor"),
                          {eng::input::padButtonLabel(button), other ? other->label : std::string_view(holder)}));
    return false;
  }
  // An action can have several pad buttons at once, so the old one must be taken off or it would
  // go on working beside the new one.
  in->unbindPad(action.id);
  in->bindPad(action.id, button);
  // unbindPad above also took B from Pause, so it is put back. Only the chosen button is stored,
  // since load() adds B on its own.
  if (&action == &actions::Pause) in->bindPad(action.id, eng::input::PadButton::B);
  if (eng::Prefs* prefs = flow::store(*this))
    prefs->setString(settings::padBindingKey(action), std::string(eng::input::padButtonName(button)));
  engine().log().event("binding", std::string(action.id) + " pad " + std::string(eng::input::padButtonName(button)));
  say(std::string(action.label) + ": " + std::string(eng::input::padButtonLabel(button)));
  showRows();
  showControls();
  return true;
}

void TusAtama::Varsayilan() {
  eng::input::InputState* in = engine().service<eng::input::InputState>();
  if (!in) return;
  // Emptied before any default is bound: if dukkan held R, binding vur to its default R would be
  // refused.
  in->bindings().clear();
  eng::Prefs* prefs = flow::store(*this);
  for (const actions::Action* a : actions::All) {
    in->bindings().bind(a->id, a->fallback);
    // Defaults are written out as values, replacing the player's stored choices, so the next
    // load() reads them like any other stored key.
    if (prefs) prefs->setString(settings::bindingKey(*a), keyText(a->fallback));
    in->unbindPad(a->id);
    if (a->pad) {
      in->bindPad(a->id, *a->pad);
      if (prefs) prefs->setString(settings::padBindingKey(*a), std::string(eng::input::padButtonName(*a->pad)));
    }
  }
  // Has to come after the loop, which unbinds every pad button of Pause on its way.
  in->bindPad(actions::Pause.id, eng::input::PadButton::B);
  // Ends a wait still open from a row, so the next press is not bound over the restored defaults.
  waiting_ = -1;
  apply();
  say(eng::text::N_("Varsayılan tuşlar geri geldi"));
  showRows();
  showControls();
}

// Copies the four walking keys from the bindings into the axis settings. Call it after any change
// of keys; pad buttons play no part in it.
void TusAtama::apply() {
  eng::input::InputState* in = engine().service<eng::input::InputState>();
  if (!in) return;
  eng::input::AxisSettings& axes = in->axisSettings();
  axes.up = in->actionKey(actions::Forward.id, actions::Forward.fallback);
  axes.down = in->actionKey(actions::Back.id, actions::Back.fallback);
  axes.left = in->actionKey(actions::Left.id, actions::Left.fallback);
  axes.right = in->actionKey(actions::Right.id, actions::Right.fallback);
}

void TusAtama::showRows() {
  if (!eng::alive(satirlar)) return;
  const eng::input::InputState* in = engine().service<eng::input::InputState>();
  for (int i = 0; i < int(actions::All.size()); ++i) {
    const actions::Action& a = *actions::All[std::size_t(i)];
    eng::GameObject* row = flow::panelChild(satirlar, i);
    flow::setPanelText(row, kRowName, std::string(a.label));
    // Without an input service the rows show the defaults, for keys and pad buttons alike.
    const Key k = in ? in->actionKey(a.id, a.fallback) : a.fallback;
    // The key text is on child 0 of the row's button, one level below the button that listens for
    // the click.
    if (eng::GameObject* text = flow::panelChild(flow::panelChild(row, kRowButton), 0))
      if (auto* l = text->component<eng::ui::Label>()) {
        // An action with no pad button shows its key alone, such as "W" for ileri.
        const auto pad = in ? in->padButtonOf(a.id) : a.pad;
        // A pattern, so that the pad's button is shown in the player's language ("Yön sol").
        l->setText(pad ? eng::text::format(eng::text::N_("{0} / {1}"), {keyText(k), eng::input::padButtonLabel(*pad)})
                       : keyText(k));
      }
  }
}

// Builds the whole text again on each call, from the bindings as they are now, so it must be
// called after every change of keys or buttons.
void TusAtama::showControls() {
  if (!kontroller) return;
  const eng::input::InputState* in = engine().service<eng::input::InputState>();
  auto key = [in](const actions::Action& a) { return keyText(in ? in->actionKey(a.id, a.fallback) : a.fallback); };
  using eng::text::N_;
  // One line a text, so that each is translated on its own.
  std::string t;
  auto line = [&t](std::string_view text) { (t += text) += '\n'; };
  line(N_("KLAVYE"));
  // The order is forward, left, back, right, so the defaults read "W A S D". The loop below leaves
  // these four out, as this line already covers them.
  line(eng::text::format(N_("Yürü: {0} {1} {2} {3} ya da ok tuşları"),
                         {key(actions::Forward), key(actions::Left), key(actions::Back), key(actions::Right)}));
  for (const actions::Action* a : actions::All)
    if (a != &actions::Forward && a != &actions::Back && a != &actions::Left && a != &actions::Right)
      line(eng::text::format(N_("{0}: {1}"), {a->label, key(*a)}));
  line(N_("Tam ekran / pencere: F11"));
  line("");
  line(N_("FARE"));
  line(N_("Sağ tuş basılıyken fareyi oynat: kamerayı çevir"));
  line(N_("Sol tık: düğmeler ve kaydırıcılar"));
  line("");
  line(N_("OYUN KOLU: sol çubuk yürür, sağ çubuk kamerayı çevirir"));
  // The pad's buttons share one line, so each action's name is put in the player's language here.
  const auto* translator = engine().service<eng::text::Translator>();
  // Remembers the language state this text was made in; onFrame compares against it and rewrites
  // the text only after a change.
  if (translator) shownRevision_ = translator->revision();
  std::string pad;
  // Without a translator the source text is used as it stands.
  const auto shown = [translator](std::string_view source) {
    const std::string text(source);
    return translator ? translator->translate(text) : text;
  };
  // Joins the entries as "name button, name button", with the comma put before every entry but the
  // first.
  const auto add = [&](std::string_view label, std::string_view button) {
    pad += (pad.empty() ? "" : ", ") + shown(label) + " " + shown(button);
  };
  for (const actions::Action* a : actions::All)
    if (const auto b = in ? in->padButtonOf(a->id) : a->pad) add(a->label, eng::input::padButtonLabel(*b));
  // The panels' own buttons, and the HUD's ringed one, which no action holds.
  add(N_("Halkalı düğmeye bas"), eng::input::padButtonLabel(eng::input::PadButton::A));
  add(N_("Geri"), eng::input::padButtonLabel(eng::input::PadButton::B));
  line(pad);
  line("");
  line(N_("DOKUNMATİK"));
  line(N_("Sol alttaki çubuk: yürü"));
  line(N_("Ekranın sağında sürükle: kamerayı çevir"));
  // Appended directly and not through line(), so the text does not end in a line break.
  t += N_("Düğmelere dokun: vur, sapla, çek, dükkân, envanter, ot, iksir");
  kontroller->setText(t);
}

// Replaces the previous message; without a label the message is dropped and the rebinding works as
// before.
void TusAtama::say(const std::string& text) {
  if (uyari) uyari->setText(text);
}

void TusAtama::reflect(eng::TypeBuilder<TusAtama>& t) {
  t.field("satirlar", &TusAtama::satirlar).field("uyari", &TusAtama::uyari).field("kontroller", &TusAtama::kontroller);
  t.op("Varsayilan", &TusAtama::Varsayilan);
}
