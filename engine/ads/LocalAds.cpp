/*
 * Simulates adverts with timers, one small state machine per advert. Requests change state, and
 * update() advances the timers and posts what happened, which the same pump() then delivers.
 * shown_ names the one full-screen advert on screen; it must be cleared whenever that advert
 * closes or is destroyed, because it is looked up with at(), which throws for a missing key.
 */
#include "engine/ads/LocalAds.h"

#include "engine/Log.h"

namespace eng {

void LocalAds::setFailLoads(AdKind kind, bool fail) {
  if (fail) failing_.insert(kind);
  else failing_.erase(kind);
}

void LocalAds::startInitialise() { post(kNoAd, AdEvent::Initialised); }

AdHandle LocalAds::createAdvert(AdKind kind, const std::string& unitId) {
  const AdHandle ad = next_++;
  adverts_[ad] = Advert{kind, unitId};
  return ad;
}

LocalAds::Advert* LocalAds::find(AdHandle ad, const char* what) {
  auto it = adverts_.find(ad);
  if (it != adverts_.end()) return &it->second;
  log_.warn(std::string("advert ") + what + ": no advert " + std::to_string(ad) + " (never made, or destroyed)");
  return nullptr;
}

void LocalAds::loadAdvert(AdHandle ad) {
  Advert* a = find(ad, "load");
  // Only a new or failed advert starts loading. One that has been shown and closed stays Done, so
  // showing another takes a new advert.
  if (!a || (a->state != State::Created && a->state != State::Failed)) return;
  a->state = State::Loading;
  a->timer = 0.0f;
  // Fixed when the load starts: a later setFailLoads() does not change a load under way.
  a->failing = failing_.count(a->kind) > 0;
  if (a->unitId.empty()) {
    log_.warn(std::string(toString(a->kind)) + " advert without a unit identifier: its load fails");
    a->failing = true;
  }
}

bool LocalAds::advertLoaded(AdHandle ad) const {
  auto it = adverts_.find(ad);
  return it != adverts_.end() && it->second.state == State::Loaded;
}

void LocalAds::showAdvert(AdHandle ad) {
  Advert* a = find(ad, "show");
  if (!a) return;
  if (a->kind == AdKind::Banner) {
    if (a->state == State::Loaded) {
      a->state = State::Showing;
      log_.info("banner advert shown at the bottom: " + a->unitId);
    } else if (a->state == State::Created || a->state == State::Loading) {
      // The wish outlives a failed load, so a retry that succeeds shows the banner.
      a->showWhenLoaded = true;
    }
    return;
  }
  if (a->state != State::Loaded) {
    log_.info(std::string(toString(a->kind)) + " advert not loaded: nothing shown");
    return;
  }
  if (shown_ != kNoAd) {
    log_.warn(std::string(toString(a->kind)) + " advert not shown: another advert is on screen");
    return;
  }
  a->state = State::Showing;
  a->timer = 0.0f;
  shown_ = ad;
  log_.info(std::string(toString(a->kind)) + " advert shown: " + a->unitId);
}

void LocalAds::destroyAdvert(AdHandle ad) {
  // An advert destroyed while on screen posts no Closed.
  if (shown_ == ad) shown_ = kNoAd;
  adverts_.erase(ad);
}

void LocalAds::close(AdHandle ad, Advert& a) {
  a.state = State::Done;
  if (shown_ == ad) shown_ = kNoAd;
  post(ad, AdEvent::Closed);
}

void LocalAds::closeShown() {
  if (shown_ == kNoAd) return;
  close(shown_, adverts_.at(shown_));
}

void LocalAds::update(float realSeconds) {
  // Nothing called in this loop adds or removes an advert: post() only queues, so no handler can
  // change the map during the iteration.
  for (auto& [ad, a] : adverts_) {
    if (a.state == State::Loading) {
      a.timer += realSeconds;
      if (a.timer + 1e-6f < config_.loadSeconds) continue;
      if (a.failing) {
        a.state = State::Failed;
        post(ad, AdEvent::FailedToLoad);
        continue;
      }
      a.state = State::Loaded;
      post(ad, AdEvent::Loaded);
      if (a.kind == AdKind::Banner && a.showWhenLoaded) showAdvert(ad);
    } else if (a.state == State::Showing && a.kind != AdKind::Banner) {
      a.timer += realSeconds;
      // The reward is tested before closing. With the default 5 and 6 seconds, a single 10 second
      // step posts RewardEarned and then Closed.
      if (a.kind == AdKind::Rewarded && !a.rewardEarned && a.timer + 1e-6f >= config_.rewardAfterSeconds) {
        a.rewardEarned = true;
        post(ad, AdEvent::RewardEarned);
      }
      if (config_.closeAfterSeconds > 0.0f && a.timer + 1e-6f >= config_.closeAfterSeconds) close(ad, a);
    }
  }
}

StandInAdvert LocalAds::standIn(AdHandle ad, const Advert& a) const {
  // A banner's timer holds its loading time, not time on screen, so 0 is reported.
  return StandInAdvert{ad, a.kind, a.unitId, a.kind == AdKind::Banner ? 0.0f : a.timer, a.rewardEarned};
}

std::optional<StandInAdvert> LocalAds::fullScreen() const {
  if (shown_ == kNoAd) return std::nullopt;
  return standIn(shown_, adverts_.at(shown_));
}

std::vector<StandInAdvert> LocalAds::banners() const {
  std::vector<StandInAdvert> out;
  for (const auto& [ad, a] : adverts_)
    if (a.kind == AdKind::Banner && a.state == State::Showing) out.push_back(standIn(ad, a));
  return out;
}

}  // namespace eng
