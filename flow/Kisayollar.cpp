/*
 * Each frame it first brings the strike label up to date, then turns action keys into clicks on
 * the matching buttons. The label step stands before the stopped-time check, so a strike key
 * rebound during a pause shows at once.
 */
#include "flow/Kisayollar.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/input/InputState.h"
#include "engine/text/Shown.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "flow/KeyActions.h"

void Kisayollar::onFrame(float) {
  const eng::input::InputState* in = engine().service<eng::input::InputState>();
  if (!in) return;
  // labelled_ starts empty and so differs from any key, which makes the first frame write the
  // label. After that the text is built again only when the key changes.
  if (const eng::input::Key strike = in->actionKey(actions::Strike.id, actions::Strike.fallback);
      vuryazi && labelled_ != strike) {
    labelled_ = strike;
    vuryazi->setText(isAndroid ? std::string(actions::Strike.label)
                               : eng::text::format(eng::text::N_("{0} ({1})"),
                                                   {actions::Strike.label, eng::input::keyName(strike)}));
  }
  if (engine().clock().timeScale() == 0.0f) return;
  const std::pair<const actions::Action*, eng::ui::Button*> keys[] = {{&actions::Draw, cek},
                                                                      {&actions::Shop, dukkan},
                                                                      {&actions::Inventory, envanter},
                                                                      {&actions::Herb, ot},
                                                                      {&actions::Potion, iksir}};
  // Usability is asked just before each click, in table order, so a click that makes a later
  // button unusable also silences that button's key in the same frame.
  for (const auto& [action, button] : keys)
    if (eng::alive(button) && button->usable() && in->actionDown(action->id, action->fallback)) button->click();
}

void Kisayollar::reflect(eng::TypeBuilder<Kisayollar>& t) {
  t.field("cek", &Kisayollar::cek)
      .field("dukkan", &Kisayollar::dukkan)
      .field("envanter", &Kisayollar::envanter)
      .field("ot", &Kisayollar::ot)
      .field("iksir", &Kisayollar::iksir)
      .field("vuryazi", &Kisayollar::vuryazi)
      .field("isAndroid", &Kisayollar::isAndroid);
}
