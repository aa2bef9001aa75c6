// Panels addressed by child position: a shop list built by copying its template row, filled
// and read through the row's children by index, as the shop does.
#include "UiWorld.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

using eng::Transform;
using eng::ui::Button;
using eng::ui::Image;
using eng::ui::Label;
using eng::ui::Sprite;
using testing_support::UiWorld;

namespace {

// The shop row: 0 background, 1 item picture, 2 price, 3 buy button (its child 0 the
// button's label), 4 frame, 5 item name.
constexpr const char* kShop = R"([
  {"name": "Canvas", "components": [{"type": "UiRoot"}], "children": [
    {"name": "ScrollViewPanel", "components": [{"type": "Rect", "size": [600, 400]}], "children": [
      {"name": "Slot", "components": [{"type": "Rect", "size": [600, 80]}], "children": [
        {"name": "Background", "components": [{"type": "Rect"}, {"type": "Image", "color": "#202020"}]},
        {"name": "Picture", "components": [{"type": "Rect"}, {"type": "Image"}]},
        {"name": "Price", "components": [{"type": "Rect"}, {"type": "Label"}]},
        {"name": "Buy", "components": [{"type": "Rect"}, {"type": "Image"}, {"type": "Button"}], "children": [
          {"name": "Caption", "components": [{"type": "Rect"}, {"type": "Label", "text": "Satın Al"}]}]},
        {"name": "Frame", "components": [{"type": "Rect"}, {"type": "Image"}]},
        {"name": "Name", "components": [{"type": "Rect"}, {"type": "Label"}]}]}]}]}
])";

// One entry of the shop's stock: the name and price go into the row's labels, the sprite name into
// its picture.
struct Item {
  const char* name;
  int price;
  const char* sprite;
};

TEST(ChildIndex, ShopRowsCopiedFromTheTemplateAreFilledAndReadByIndex) {
  UiWorld w;
  w.load(kShop);
  w.tick();
  Transform& panel = w.object("/Canvas/ScrollViewPanel").transform();
  // The template is the panel's only child at first. It stays there while the copies are made from
  // it, so entry i starts out as child i + 1.
  eng::GameObject& slot = panel.child(0)->gameObject();
  const std::vector<Item> items{{"Balta", 40, "axe"}, {"Moğol Kılıcı", 75, "mongol_sword"}, {"Mızrak", 10, "spear"}};
  std::vector<int> clicked;
  for (std::size_t i = 0; i < items.size(); ++i) {
    eng::GameObject& row = w.scene().instantiate(slot, &panel);
    row.transform().child(1)->gameObject().component<Image>()->setSprite(Sprite{items[i].sprite});
    row.transform().child(2)->gameObject().component<Label>()->setText(std::to_string(items[i].price));
    row.transform().child(5)->gameObject().component<Label>()->setText(items[i].name);
    // The index is captured by value, so each row's button keeps the number of its own entry after
    // the loop has ended; clicked is shared by all the rows.
    row.transform().child(3)->gameObject().component<Button>()->addListener(
        nullptr, [&clicked, i] { clicked.push_back(int(i)); });
  }
  // Removed only after the last copy is made. This moves the rows from positions 1..3 to 0..2,
  // which the reads by index below rely on.
  w.scene().destroy(&slot);
  w.tick();

  // With the template gone, the row of entry i is child i.
  ASSERT_EQ(panel.childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const Transform& row = *panel.child(i);
    EXPECT_EQ(row.child(1)->gameObject().component<Image>()->sprite().name, items[std::size_t(i)].sprite);
    EXPECT_EQ(row.child(2)->gameObject().component<Label>()->text(), std::to_string(items[std::size_t(i)].price));
    EXPECT_EQ(row.child(5)->gameObject().component<Label>()->text(), items[std::size_t(i)].name);
    // The loop never sets the caption, so this text can only have come along from the template,
    // one level further down than the row's own children.
    EXPECT_EQ(row.child(3)->child(0)->gameObject().component<Label>()->text(), "Satın Al");
  }
  panel.child(2)->child(3)->gameObject().component<Button>()->click();
  // Exactly one entry, 2: the click on the third row reached that row's listener and neither of
  // the others.
  EXPECT_EQ(clicked, (std::vector<int>{2}));
  // With three rows the valid positions are 0..2. One past the end and a negative index both give
  // null and do not wrap around, so a caller can test the result.
  EXPECT_EQ(panel.child(3), nullptr);
  EXPECT_EQ(panel.child(-1), nullptr);
}

}  // namespace
