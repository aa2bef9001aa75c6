#include "flow/TusAtama.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/input/InputState.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "flow/PanelChildren.h"
#include "flow/SettingsKeys.h"
#include "flow/Store.h"

namespace {

using eng::input::Key;

constexpr int kRowName = 0;
constexpr int kRowButton = 1;

bool isArrow(Key k) { return std::find(actions::Arrows.begin(), actions::Arrows.end(), k) != actions::Arrows.end(); }

const actions::Action* byId(std::string_view id) {
  for (const actions::Action* a : actions::All)
    if (a->id == id) return a;
  return nullptr;
}

std::string keyText(Key k) { return std::string(eng::input::keyName(k)); }

}  // namespace

void TusAtama::onCreate() {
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

void TusAtama::load() {
  eng::input::InputState* in = engine().service<eng::input::InputState>();
  if (!in) return;
  eng::input::KeyBindings& b = in->bindings();
  b.clear();
  const eng::Prefs* prefs = flow::store(*this);
  // Stored keys first; an unknown name, an arrow or a key stored twice falls back to the default.
  for (const actions::Action* a : actions::All) {
    if (!prefs || !prefs->hasKey(settings::bindingKey(*a))) continue;
    const std::string name = prefs->getString(settings::bindingKey(*a));
    const std::optional<Key> k = eng::input::keyFromName(name);
    std::string holder;
    if (!k || isArrow(*k) || !b.bind(a->id, *k, &holder))
      engine().log().warn("the stored key \"" + name + "\" for " + std::string(a->id) +
                          " cannot be used; its default " + keyText(a->fallback) + " is");
  }
  for (const actions::Action* a : actions::All) {
    if (b.keyOf(a->id)) continue;
    std::string holder;
    if (b.bind(a->id, a->fallback, &holder)) continue;
    // Its default went to another action: the first free letter will do.
    for (int k = int(Key::A); k <= int(Key::Z); ++k)
      if (b.bind(a->id, Key(k), &holder)) break;
  }
}

bool TusAtama::tookKeyThisFrame() const { return tookFrame_ == scene().clock().frame; }

void TusAtama::listen(int row) {
  if (row < 0 || row >= int(actions::All.size())) return;
  waiting_ = row;
  say("\"" + std::string(actions::All[std::size_t(row)]->label) + "\" için bir tuşa bas (Esc: vazgeç)");
}

void TusAtama::onFrame(float) {
  if (waiting_ < 0) return;
  const eng::input::InputState* in = engine().service<eng::input::InputState>();
  if (!in) return;
  for (int k = 0; k < eng::input::kKeyCount; ++k) {
    if (!in->keyDown(Key(k))) continue;
    tookFrame_ = scene().clock().frame;
    const actions::Action& action = *actions::All[std::size_t(waiting_)];
    if (Key(k) == Key::Escape && &action != &actions::Pause) {
      waiting_ = -1;
      say("");
      return;
    }
    if (assign(action, Key(k))) waiting_ = -1;
    return;
  }
}

bool TusAtama::assign(const actions::Action& action, Key key) {
  eng::input::InputState* in = engine().service<eng::input::InputState>();
  if (!in) return false;
  if (isArrow(key)) {
    say(keyText(key) + " tuşu her zaman yürütür; başka bir tuş seç");
    return false;
  }
  std::string holder;
  if (!in->bindings().bind(action.id, key, &holder)) {
    const actions::Action* other = byId(holder);
    say(keyText(key) + " tuşu zaten \"" + std::string(other ? other->label : holder) + "\" için kullanılıyor");
    return false;
  }
  if (eng::Prefs* prefs = flow::store(*this)) prefs->setString(settings::bindingKey(action), keyText(key));
  engine().log().event("binding", std::string(action.id) + " " + keyText(key));
  apply();
  say(std::string(action.label) + ": " + keyText(key));
  showRows();
  showControls();
  return true;
}

void TusAtama::Varsayilan() {
  eng::input::InputState* in = engine().service<eng::input::InputState>();
  if (!in) return;
  in->bindings().clear();
  eng::Prefs* prefs = flow::store(*this);
  for (const actions::Action* a : actions::All) {
    in->bindings().bind(a->id, a->fallback);
    if (prefs) prefs->setString(settings::bindingKey(*a), keyText(a->fallback));
  }
  waiting_ = -1;
  apply();
  say("Varsayılan tuşlar geri geldi");
  showRows();
  showControls();
}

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
    const Key k = in ? in->actionKey(a.id, a.fallback) : a.fallback;
    if (eng::GameObject* text = flow::panelChild(flow::panelChild(row, kRowButton), 0))
      if (auto* l = text->component<eng::ui::Label>()) l->setText(keyText(k));
  }
}

void TusAtama::showControls() {
  if (!kontroller) return;
  const eng::input::InputState* in = engine().service<eng::input::InputState>();
  auto key = [in](const actions::Action& a) { return keyText(in ? in->actionKey(a.id, a.fallback) : a.fallback); };
  std::string t = "KLAVYE\n";
  t += "Yürü: " + key(actions::Forward) + " " + key(actions::Left) + " " + key(actions::Back) + " " +
       key(actions::Right) + " ya da ok tuşları\n";
  for (const actions::Action* a : actions::All)
    if (a != &actions::Forward && a != &actions::Back && a != &actions::Left && a != &actions::Right)
      t += std::string(a->label) + ": " + key(*a) + "\n";
  t += "Tam ekran / pencere: F11\n\n";
  t += "FARE\nSağ tuş basılıyken fareyi oynat: kamerayı çevir\nSol tık: düğmeler ve kaydırıcılar\n\n";
  t += "DOKUNMATİK\nSol alttaki çubuk: yürü\nEkranın sağında sürükle: kamerayı çevir\n"
       "Düğmelere dokun: vur, sapla, çek, dükkân, envanter, ot, iksir";
  kontroller->setText(t);
}

void TusAtama::say(const std::string& text) {
  if (uyari) uyari->setText(text);
}

void TusAtama::reflect(eng::TypeBuilder<TusAtama>& t) {
  t.field("satirlar", &TusAtama::satirlar).field("uyari", &TusAtama::uyari).field("kontroller", &TusAtama::kontroller);
  t.op("Varsayilan", &TusAtama::Varsayilan);
}
