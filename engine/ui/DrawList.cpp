/*
 * Flattens the widget tree into a back-to-front list of draw items, rebuilt from scratch at each
 * call. One callback appends items for a widget's running images and labels; the other sees
 * overlays and either empties the list or notes where a shade belongs. The shade goes in after the
 * walk, once the last modal overlay is known.
 */
#include "engine/ui/DrawList.h"

#include "engine/ui/Rect.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TreeWalk.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {

namespace {

// The tint a widget's pictures take from its state.
Vec4 stateTint(const GameObject& go) {
  const Selectable* s = go.component<Selectable>();
  if (!s) return Vec4(1.0f);
  // Tested before the press, so a widget that is both disabled and pressed gets the
  // half-transparent tint.
  if (!s->interactable()) return Vec4(0.78f, 0.78f, 0.78f, 0.5f);
  if (s->pressed()) return Vec4(0.78f, 0.78f, 0.78f, 1.0f);
  return Vec4(1.0f);
}

}  // namespace

void gatherUi(const Scene& scene, std::vector<UiDrawItem>& out) {
  out.clear();
  const UiSystem* ui = scene.findModule<UiSystem>();
  const GameObject* focused = ui ? ui->focused() : nullptr;
  // Where the topmost modal overlay's items begin.
  std::size_t modalStart = 0;
  bool modal = false;
  forEachWidgetInDrawOrder(
      scene,
      [&](GameObject& go, const Rect&, const Bounds& b, float scale) {
        for (const Image* i : go.components<Image>()) {
          if (!i->running()) continue;
          UiDrawItem item;
          item.kind = UiDrawItem::Kind::Image;
          item.object = &go;
          item.bounds = b;
          item.color = i->drawColor() * stateTint(go);
          // A view into the image's own string, so the item must not outlive the image or a change
          // of its sprite.
          item.sprite = i->sprite().name;
          item.fill = i->fill();
          item.fillDirection = i->fillDirection();
          item.filled = i->filledPart(b);
          item.focused = &go == focused;
          out.push_back(item);
        }
        for (const Label* l : go.components<Label>()) {
          if (!l->running()) continue;
          UiDrawItem item;
          item.kind = UiDrawItem::Kind::Label;
          item.object = &go;
          item.bounds = b;
          item.color = l->color();
          item.runs = &l->runs();
          item.fontSize = l->fontSize() * scale;
          item.alignment = l->alignment();
          out.push_back(item);
        }
      },
      [&](const Overlay& o) {
        if (o.hidesBelow) {
          // It fills the view: nothing is left under it to shade.
          out.clear();
          // Any index noted earlier points into the emptied list. Returning here also means this
          // overlay gets no shade, even when modal.
          modal = false;
          return;
        }
        if (o.modal) {
          modal = true;
          // A later modal overlay overwrites this. With 12 items gathered so far the shade lands
          // at index 12, above those and below what follows.
          modalStart = out.size();
        }
      });
  if (!modal) return;
  UiDrawItem shade;
  shade.bounds = Bounds{Vec2(0.0f), screenSize(scene.engine())};
  shade.filled = shade.bounds;
  shade.color = kModalShade;
  out.insert(out.begin() + static_cast<std::ptrdiff_t>(modalStart), shade);
}

}  // namespace eng::ui
