/*
 * Lists what a scene's interface draws as boxes and searches for layout faults. boxes() gathers
 * the widgets first, then the GUI boxes and the banner, and overlaps() works on that list, taking
 * a later box to lie over an earlier one, so the order must be kept. textFaults() walks the scene
 * itself and needs no list. Both walks measure text with the same helper, so a label's glyph
 * bounds agree between them. The checker holds only a reference to its font, which must outlive
 * it.
 */
#include "tests/support/UiLayoutCheck.h"

#include <algorithm>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ads/BannerPlace.h"
#include "engine/ads/LocalAds.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TreeWalk.h"

namespace testsupport {

namespace {

using eng::ui::Bounds;

// Less than this much overlap either way is two edges touching.
constexpr float kTouch = 1.0f;
// Text may stand this far past its place before it counts as running out.
constexpr float kSlack = 1.5f;

// One running image is enough. An image with a fill of 0 counts as not drawn, whatever its alpha.
bool drawsImage(const eng::GameObject& go) {
  for (const eng::ui::Image* i : go.components<eng::ui::Image>())
    if (i->running() && i->drawColor().a > 0.01f && i->fill() > 0.0f) return true;
  return false;
}

// Gives the first label that qualifies, or null; callers use the null to skip the object.
const eng::ui::Label* shownLabel(const eng::GameObject& go) {
  for (const eng::ui::Label* l : go.components<eng::ui::Label>())
    if (l->running() && l->color().a > 0.01f && !l->plainText().empty()) return l;
  return nullptr;
}

// The root's address serves as the tree's identity: two boxes share a tree when these pointers are
// equal.
const eng::Transform* treeOf(const eng::GameObject& go) {
  const eng::Transform* t = &go.transform();
  while (t->parent()) t = t->parent();
  return t;
}

struct Measured {
  Bounds glyphs;  // screen pixels, y up
  bool wordTooWide = false;
};

Measured measure(const FontMetrics& font, const eng::ui::Label& label, const Bounds& b, float scale) {
  const float px = label.fontSize() * scale;
  const eng::Vec2 size = b.size();
  const eng::ui::TextLines lines =
      eng::ui::layOutLines(label.runs(), px, eng::Vec2(0.0f), size, label.alignment(), font.at(px));
  // The lines' spacing above and below the first and last glyphs is not text.
  const float inset = px * (eng::ui::kLineSpacing - 1.0f) * 0.5f;
  Measured m;
  m.wordTooWide = lines.wordTooWide;
  m.glyphs.min = eng::Vec2(b.min.x + lines.origin.x, b.max.y - lines.origin.y - lines.size.y + inset);
  m.glyphs.max = eng::Vec2(b.min.x + lines.origin.x + lines.size.x, b.max.y - lines.origin.y - inset);
  return m;
}

// Boxes that are apart give a negative difference and fail as well. Spans 0 to 10 and 9 to 20
// share exactly 1 pixel, which is still touching.
bool overlap(const Bounds& a, const Bounds& b) {
  return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > kTouch &&
         std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > kTouch;
}

bool inside(const Bounds& inner, const Bounds& outer, float slack) {
  return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
         inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

// True when one object is the other or an ancestor of it, so a picture and a label on the same
// object are related, but siblings are not. GUI boxes and the banner have no object and are never
// related to anything.
bool related(const DrawnBox& a, const DrawnBox& b) {
  if (!a.object || !b.object) return false;
  for (const eng::Transform* t = &b.object->transform(); t; t = t->parent())
    if (t == &a.object->transform()) return true;
  for (const eng::Transform* t = &a.object->transform(); t; t = t->parent())
    if (t == &b.object->transform()) return true;
  return false;
}

// `pattern` matches the whole of `what`; a '*' in it stands for any run of characters.
bool matches(std::string_view what, std::string_view pattern) {
  if (pattern.empty()) return what.empty();
  if (pattern[0] == '*') {
    // Tries every tail, the empty one included, so a trailing '*' may match nothing. For "a*c" on
    // "abbc" the tails "bbc" and "bc" fail and "c" matches.
    for (std::size_t i = 0; i <= what.size(); ++i)
      if (matches(what.substr(i), pattern.substr(1))) return true;
    return false;
  }
  return !what.empty() && what[0] == pattern[0] && matches(what.substr(1), pattern.substr(1));
}

bool isMeant(const DrawnBox& x, const DrawnBox& y, const std::vector<MeantOverlap>& meant) {
  return std::any_of(meant.begin(), meant.end(), [&](const MeantOverlap& m) {
    return (matches(x.what, m.a) && matches(y.what, m.b)) || (matches(x.what, m.b) && matches(y.what, m.a));
  });
}

}  // namespace

std::vector<DrawnBox> UiLayoutCheck::boxes(const eng::Scene& scene, const eng::ui::Gui& gui,
                                           const eng::LocalAds* ads) const {
  std::vector<DrawnBox> out;
  int layer = 0;
  eng::ui::forEachWidgetInDrawOrder(
      scene,
      [&](eng::GameObject& go, const eng::ui::Rect&, const Bounds& b, float scale) {
        // The picture goes in before the label of the same object, so the text counts as lying
        // over it.
        if (drawsImage(go)) out.push_back(DrawnBox{go.path(), &go, treeOf(go), b, layer});
        if (const eng::ui::Label* l = shownLabel(go))
          out.push_back(DrawnBox{go.path() + " \"" + l->plainText() + "\"", &go, treeOf(go),
                                 measure(font, *l, b, scale).glyphs, layer});
      },
      [&](const eng::ui::Overlay& o) {
        // Drops only the boxes gathered so far; the layer count carries on. Boxes added after a
        // modal overlay get the higher layer, and the GUI boxes and banner get the final one.
        if (o.hidesBelow) out.clear();
        if (o.modal) ++layer;
      });
  // The front end draws these over every widget, as large as it measures their text.
  for (const eng::ui::GuiBox& g : gui.boxes()) {
    const std::string text = eng::ui::stripRichText(g.text);
    if (text.empty()) continue;
    Bounds b = g.bounds;
    const float pad = g.style.padding;
    // The box grows right and down from a fixed top left corner, and never shrinks. With y up,
    // growing down means lowering min.y.
    b.max.x = std::max(b.max.x, b.min.x + font.width(text, g.style.fontSize, false) + 2.0f * pad);
    b.min.y = std::min(b.min.y, b.max.y - g.style.fontSize * eng::ui::kLineSpacing - 2.0f * pad);
    out.push_back(DrawnBox{"GUI box \"" + text + "\"", nullptr, nullptr, b, layer});
  }
  if (ads && !ads->banners().empty())
    out.push_back(DrawnBox{"banner", nullptr, nullptr, eng::bannerBounds(eng::ui::screenSize(scene.engine())), layer});
  return out;
}

std::vector<std::string> UiLayoutCheck::overlaps(const std::vector<DrawnBox>& boxes,
                                                 const std::vector<MeantOverlap>& meant) const {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // Starting at i + 1 visits each pair once, with boxes[j] the later drawn.
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const DrawnBox& under = boxes[i];
      const DrawnBox& over = boxes[j];
      if (!overlap(under.bounds, over.bounds) || related(under, over)) continue;
      // Dimmed under a modal panel.
      if (over.modalLayer > under.modalLayer) continue;
      // Drawn on a picture of its own tree.
      if (under.tree && under.tree == over.tree && inside(over.bounds, under.bounds, 0.0f)) continue;
      if (isMeant(under, over, meant)) continue;
      out.push_back(over.what + "  over  " + under.what);
    }
  }
  return out;
}

// Reports at most one fault a label, the first that applies: word width, then height, then running
// out of the picture.
std::vector<std::string> UiLayoutCheck::textFaults(const eng::Scene& scene) const {
  std::vector<std::string> out;
  // The pictures of the objects above the one visited, nearest last.
  struct Picture {
    const eng::Transform* at;
    Bounds bounds;
  };
  std::vector<Picture> pictures;
  eng::ui::forEachWidget(scene, [&](eng::GameObject& go, const eng::ui::Rect&, const Bounds& b, float scale) {
    // forEachWidget goes depth first: drop the pictures that are not above this object.
    auto above = [&](const Picture& p) {
      // Starts at the parent, as only pictures above the object count. After a panel's button and
      // the button's label, the panel's next child drops the button's picture and keeps the
      // panel's.
      for (const eng::Transform* t = go.transform().parent(); t; t = t->parent())
        if (t == p.at) return true;
      return false;
    };
    while (!pictures.empty() && !above(pictures.back())) pictures.pop_back();
    if (const eng::ui::Label* l = shownLabel(go)) {
      const Measured m = measure(font, *l, b, scale);
      const std::string what = go.path() + ": \"" + l->plainText() + "\" ";
      if (m.wordTooWide) out.push_back(what + "has a word wider than its place");
      else if (m.glyphs.size().y > b.size().y + kSlack) out.push_back(what + "is taller than its place");
      // A label set beside its picture (a hint by the ring it belongs to) is not on it.
      else if (!pictures.empty() && overlap(b, pictures.back().bounds) &&
               !inside(m.glyphs, pictures.back().bounds, kSlack))
        out.push_back(what + "runs out of " + pictures.back().at->gameObject().path());
    }
    // Pushed after the label check, so a label on the same object as a picture is held against the
    // nearest picture above it, not its own.
    if (drawsImage(go)) pictures.push_back(Picture{&go.transform(), b});
  });
  return out;
}

}  // namespace testsupport
