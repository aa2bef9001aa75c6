// The stand-in advert on the desktop: it takes the pointer while it shows and its close button
// closes it; a banner takes only the presses on itself.
#include <gtest/gtest.h>

#include "app/desktop/AdvertOverlay.h"
#include "engine/Log.h"
#include "engine/ads/LocalAds.h"

namespace {

struct AdvertOverlayTest : ::testing::Test {
  AdvertOverlayTest() : ads(log, config()), overlay(ads) {}
  static eng::LocalAdsConfig config() {
    eng::LocalAdsConfig c;
    c.closeAfterSeconds = 0.0f;  // as on the desktop: only the close button closes it
    return c;
  }
  eng::AdHandle shown(eng::AdKind kind) {
    const eng::AdHandle ad = ads.create(kind, "unit-" + std::string(eng::toString(kind)));
    ads.load(ad);
    ads.pump(ads.config().loadSeconds + 0.1f);
    ads.show(ad);
    ads.pump(0.0f);
    return ad;
  }
  eng::Log log;
  eng::LocalAds ads;
  app::AdvertOverlay overlay;
  const eng::Vec2 screen{1280.0f, 720.0f};
};

TEST_F(AdvertOverlayTest, TheLayoutFitsTheScreen) {
  for (eng::Vec2 s : {eng::Vec2(1280, 720), eng::Vec2(640, 360), eng::Vec2(400, 800)}) {
    const app::AdvertLayout l = app::advertLayout(s);
    EXPECT_GE(l.panel.min.x, 0.0f);
    EXPECT_LE(l.panel.max.x, s.x);
    EXPECT_GE(l.panel.min.y, 0.0f);
    EXPECT_LE(l.panel.max.y, s.y);
    EXPECT_GE(l.close.min.x, l.panel.min.x);
    EXPECT_LE(l.close.max.y, l.panel.max.y);
    EXPECT_EQ(l.banner.min.y, 0.0f);
    EXPECT_LE(l.banner.size().x, s.x);
  }
}

TEST_F(AdvertOverlayTest, AFullScreenAdvertTakesThePointerUntilClosed) {
  EXPECT_FALSE(overlay.takesPointer({640, 360}, screen));
  shown(eng::AdKind::Interstitial);
  ASSERT_TRUE(ads.fullScreen());
  EXPECT_TRUE(overlay.takesPointer({5, 5}, screen));
  overlay.click({640, 360}, screen);  // not on the close button
  EXPECT_TRUE(ads.fullScreen());
  overlay.click(app::advertLayout(screen).close.centre(), screen);
  EXPECT_FALSE(ads.fullScreen());
  EXPECT_FALSE(overlay.takesPointer({640, 360}, screen));
}

TEST_F(AdvertOverlayTest, ABannerTakesOnlyPressesOnItself) {
  shown(eng::AdKind::Banner);
  ASSERT_EQ(ads.banners().size(), 1u);
  EXPECT_TRUE(overlay.takesPointer(app::advertLayout(screen).banner.centre(), screen));
  EXPECT_FALSE(overlay.takesPointer({640, 500}, screen));
}

}  // namespace
