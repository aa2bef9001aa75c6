/*
 * Turns the inventory entries into rows by copying a template and filling its children by
 * position. Each row's button leads to onAnsi, which is not told which row was pressed and works
 * through the shared pointer g that EnvaterTut moves on with every copy.
 */
#include "shop/Envanter.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/PanelChildren.h"
#include "shop/RowLayout.h"

void Envanter::EnvaterTut() {
  if (!eng::alive(slott) || !eng::alive(scrollviewenvanter)) {
    scene().log().warn(gameObject().path() + ": Envanter needs its row template slott and scrollviewenvanter");
    return;
  }
  for (const EnvanterInfo& info : envanterInfos) {
    // Counted before the copy joins the same parent, so it is the new row's zero-based index: with
    // three children there, the row gets suffix 3 and place 3, the next one 4.
    const int place = scrollviewenvanter->childCount();
    g = &scene().instantiate(*slott, scrollviewenvanter);
    g->name = slott->name + std::to_string(place);  // rows of one template, each with its own path
    g->setActive(true);
    shop::placeRow(*g, place);
    // A child or component the row lacks is passed over, and the rest is still filled.
    if (eng::GameObject* picture = flow::panelChild(g, 0))
      if (auto* image = picture->component<eng::ui::Image>()) image->setSprite(info.ımage);
    if (eng::GameObject* name = flow::panelChild(g, 1))
      if (auto* label = name->component<eng::ui::Label>()) label->setText(info.ItemName);
    if (eng::GameObject* press = flow::panelChild(g, 2))
      if (auto* button = press->component<eng::ui::Button>()) button->addListener(this, [this] { onAnsi(); });
  }
}

void Envanter::onAnsi() {
  // Without a button child or its clip player, nothing is queued.
  eng::GameObject* press = flow::panelChild(g, 2);
  if (auto* clips = press ? press->component<eng::anim::ClipPlayer>() : nullptr)
    clips->queue("EnvanterButtonAnimation");
}

void Envanter::reflect(eng::TypeBuilder<Envanter>& t) {
  t.field("scrollviewenvanter", &Envanter::scrollviewenvanter)
      .field("slott", &Envanter::slott)
      .field("envanterInfos", &Envanter::envanterInfos);
  t.op("EnvaterTut", &Envanter::EnvaterTut).op("onAnsi", &Envanter::onAnsi);
}
