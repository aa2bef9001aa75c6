#include "ads/GecisManager.h"

#include "ads/AdvertService.h"
#include "engine/Engine.h"
#include "engine/ads/AdUnits.h"

void GecisManager::onCreate() { RequestInterstitial(); }

void GecisManager::RequestInterstitial() {
  eng::AdService* service = ads::serviceFor(*this);
  if (!service) return;
  ads::release(*service, interstitial);
  interstitial = service->create(eng::AdKind::Interstitial, eng::adUnitsOf(scene()).interstitial);
  const eng::AdHandle ad = interstitial;
  // Only the close of this advert counts: a late event of one already let go changes nothing.
  service->subscribe(ad, eng::AdEvent::Closed, this, [this, ad] {
    if (ad == interstitial) HandleOnAdClosed();
  });
  service->load(interstitial);
}

void GecisManager::Showsgecis() {
  eng::AdService* service = ads::serviceFor(*this);
  if (!service || interstitial == eng::kNoAd || !service->isLoaded(interstitial)) return;
  service->show(interstitial);
  engine().log().event("advert", "interstitial shown");
}

// No new interstitial is prepared: a scene shows at most one.
void GecisManager::HandleOnAdClosed() { Dstry(); }

void GecisManager::Dstry() {
  if (interstitial == eng::kNoAd) return;
  if (eng::AdService* service = ads::serviceFor(*this)) ads::release(*service, interstitial);
}

void GecisManager::onDestroy() {
  // At the end of the run the service may already be gone, and with it every advert.
  if (eng::AdService* service = engine().service<eng::AdService>()) ads::release(*service, interstitial);
}

void GecisManager::reflect(eng::TypeBuilder<GecisManager>& t) {
  t.op("RequestInterstitial", &GecisManager::RequestInterstitial)
      .op("Showsgecis", &GecisManager::Showsgecis)
      .op("HandleOnAdClosed", &GecisManager::HandleOnAdClosed)
      .op("Dstry", &GecisManager::Dstry);
}
