#include "ads/Bannerreklam.h"

#include "ads/AdvertService.h"
#include "engine/Engine.h"
#include "engine/ads/AdUnits.h"

void Bannerreklam::onCreate() {
  // Readiness is not waited for: the banner is asked for at once.
  if (eng::AdService* service = ads::serviceFor(*this)) service->initialise(this, [] {});
  RequestBanner();
  invoke("ShowBanner", kShowDelay);
}

void Bannerreklam::RequestBanner() {
  eng::AdService* service = ads::serviceFor(*this);
  if (!service) return;
  // A second request replaces the banner, never leaves the first one on screen.
  ads::release(*service, bannerView);
  bannerView = service->create(eng::AdKind::Banner, eng::adUnitsOf(scene()).banner);
  service->load(bannerView);
}

void Bannerreklam::ShowBanner() {
  // Shown whether or not it has loaded yet: the service shows it as soon as it has.
  if (eng::AdService* service = ads::serviceFor(*this); service && bannerView != eng::kNoAd) service->show(bannerView);
}

void Bannerreklam::Dsrty() {
  if (bannerView == eng::kNoAd) return;
  if (eng::AdService* service = ads::serviceFor(*this)) ads::release(*service, bannerView);
}

void Bannerreklam::onDestroy() {
  // At the end of the run the service may already be gone, and with it every advert.
  if (eng::AdService* service = engine().service<eng::AdService>()) ads::release(*service, bannerView);
}

void Bannerreklam::reflect(eng::TypeBuilder<Bannerreklam>& t) {
  t.op("RequestBanner", &Bannerreklam::RequestBanner)
      .op("ShowBanner", &Bannerreklam::ShowBanner)
      .op("Dsrty", &Bannerreklam::Dsrty);
}
