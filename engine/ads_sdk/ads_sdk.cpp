/*
 * Takes rewarded ads through loading, showing and closing, with one viewing at a time. Requests
 * and network reports update an ad's state at once but only queue its events. EarlyUpdate then
 * updates the network, advances the viewing and delivers the queue, so handlers run from there and
 * not inside the call that caused them. The SDK, ads and network point at each other, and
 * whichever goes first clears the links.
 */
#include "engine/ads_sdk/ads_sdk.h"

#include <algorithm>

namespace engine {
namespace {

// Real time is summed in doubles; a countdown is over when within this of 0, so 300 frames of
// 1/60 s end a 5 s video on the 300th frame.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

AdsSdk::~AdsSdk() {
  for (RewardedAd* ad : ads_) ad->sdk_ = nullptr;
  if (network_ != &simulated_) network_->sdk_ = nullptr;
  // The member's own destructor runs after this body and would otherwise call NetworkGone on an
  // SDK already being torn down.
  simulated_.sdk_ = nullptr;
}

void AdsSdk::SetNetwork(AdNetwork* network) {
  if (!network) network = &simulated_;
  if (network == network_) return;
  if (network_ != &simulated_) network_->sdk_ = nullptr;
  // A network serves one SDK at a time; the previous holder falls back to its simulated network.
  if (network->sdk_ && network->sdk_ != this) network->sdk_->NetworkGone(network);
  network_ = network;
  network_->sdk_ = this;
}

void AdsSdk::NetworkGone(AdNetwork* network) {
  network->sdk_ = nullptr;
  if (network_ == network) network_ = &simulated_;
}

RewardedAd* AdsSdk::Find(AdId id) const {
  // 0 stands for no ad, as it does in showing_.
  if (id == 0) return nullptr;
  for (RewardedAd* ad : ads_)
    if (ad->id_ == id) return ad;
  return nullptr;
}

void AdsSdk::Register(RewardedAd* ad) {
  ad->sdk_ = this;
  ad->id_ = next_id_++;
  ads_.push_back(ad);
}

void AdsSdk::Unregister(RewardedAd* ad) {
  // Its queued events are dropped at delivery: ids are never reused.
  if (ad->state_ == RewardedAd::State::Loading) network_->CancelAd(ad->id_);
  // Destroying the ad on screen ends the viewing without queueing Closed.
  if (showing_ == ad->id_) EndViewing();
  ads_.erase(std::remove(ads_.begin(), ads_.end(), ad), ads_.end());
  ad->sdk_ = nullptr;
}

void AdsSdk::Load(RewardedAd& ad) {
  using State = RewardedAd::State;
  switch (ad.state_) {
    case State::Loading:
    case State::Showing:
      return;
    case State::Loaded:
      // No new request is needed, but the caller still gets its onLoaded event.
      Queue(ad.id_, Kind::Loaded);
      return;
    case State::Idle:
    case State::FailedToLoad:
    case State::Shown:
      // Set before the request, since a network answering inside RequestAd would have its report
      // ignored unless the ad is already Loading.
      ad.state_ = State::Loading;
      network_->RequestAd(ad.id_, ad.ad_unit_id_);
      return;
  }
}

void AdsSdk::Show(RewardedAd& ad) {
  using State = RewardedAd::State;
  if (ad.state_ == State::Showing) {
    Queue(ad.id_, Kind::FailedToShow, "The ad is already showing");
    return;
  }
  if (ad.state_ != State::Loaded) {
    Queue(ad.id_, Kind::FailedToShow, "The ad is not loaded");
    return;
  }
  // A refused ad stays Loaded, so it can be shown later without another load.
  if (showing_ != 0) {
    Queue(ad.id_, Kind::FailedToShow, "Another ad is showing");
    return;
  }
  ad.state_ = State::Showing;
  showing_ = ad.id_;
  seconds_left_ = network_->ViewingSeconds();
  countdown_ = seconds_left_ > 0;
  if (!countdown_) seconds_left_ = 0;
  opened_frame_ = engine_.frameCount();
  close_pressed_ = false;
  Queue(ad.id_, Kind::Opening);
}

void AdsSdk::ReportLoaded(AdId id) {
  RewardedAd* ad = Find(id);
  // Only a Loading ad accepts an answer, which drops duplicate reports and those for destroyed
  // ads.
  if (!ad || ad->state_ != RewardedAd::State::Loading) return;
  ad->state_ = RewardedAd::State::Loaded;
  Queue(id, Kind::Loaded);
}

void AdsSdk::ReportFailedToLoad(AdId id, const std::string& message) {
  RewardedAd* ad = Find(id);
  if (!ad || ad->state_ != RewardedAd::State::Loading) return;
  ad->state_ = RewardedAd::State::FailedToLoad;
  Queue(id, Kind::FailedToLoad, message);
}

bool AdsSdk::FinishViewing() {
  if (showing_ == 0) return false;
  // Queued ahead of Closed so the reward handlers run first.
  Queue(showing_, Kind::EarnedReward, {}, network_->Reward());
  Queue(showing_, Kind::Closed);
  EndViewing();
  return true;
}

bool AdsSdk::CloseViewing() {
  if (showing_ == 0) return false;
  Queue(showing_, Kind::Closed);
  EndViewing();
  return true;
}

void AdsSdk::EndViewing() {
  if (RewardedAd* ad = Find(showing_)) ad->state_ = RewardedAd::State::Shown;
  showing_ = 0;
  countdown_ = false;
  seconds_left_ = 0;
  close_pressed_ = false;
  closed_frame_ = engine_.frameCount();
}

// Undoes the letterboxing. On a 1920 x 1200 screen the scale is min(1.5, 1.67) = 1.5 and the
// offset (0, 60), so the point (960, 600) becomes (640, 360).
Vec2 AdsSdk::ScreenToCanvas(Vec2 screen) const {
  float w = static_cast<float>(engine_.screenWidth());
  float h = static_cast<float>(engine_.screenHeight());
  float scale = std::min(w / kCanvasWidth, h / kCanvasHeight);
  Vec2 offset{(w - kCanvasWidth * scale) * 0.5f, (h - kCanvasHeight * scale) * 0.5f};
  return (screen - offset) / scale;
}

void AdsSdk::EarlyUpdate(float unscaledDt) {
  network_->Update(unscaledDt);
  // The frame that opened the ad does not count: the tap that asked for it is not a close.
  if (showing_ != 0 && opened_frame_ != engine_.frameCount()) {
    if (countdown_) {
      seconds_left_ -= unscaledDt;
      if (seconds_left_ <= kTimeEpsilon) FinishViewing();
    }
    // Checked again because the countdown may just have ended the viewing.
    if (showing_ != 0) ReadPointer();
  }
  Deliver();
}

void AdsSdk::ReadPointer() {
  const InputFrame& in = engine_.input();
  bool onButton = kCloseButton.Contains(ScreenToCanvas(in.pointerPosition));
  // A close needs both press and release on the button; dragging onto it from elsewhere does not
  // count.
  if (in.pointerDown) close_pressed_ = onButton;
  if (in.pointerUp) {
    bool close = close_pressed_ && onButton;
    close_pressed_ = false;
    if (close) CloseViewing();
  }
}

template <class... Args, class... Values>
void AdsSdk::Fire(AdId id, AdEvent<Args...>& event, const Values&... values) {
  // A handler may destroy the ad (the game replaces it on every load): work from a copy and
  // stop once the ad is gone.
  auto handlers = event.handlers_;
  for (auto& handler : handlers) {
    if (!Find(id)) return;
    if (handler) handler(values...);
  }
}

void AdsSdk::Deliver() {
  if (queue_.empty()) return;
  std::vector<Event> batch;
  // Swapping first means events queued by a handler wait for the next delivery and cannot disturb
  // this loop.
  batch.swap(queue_);
  for (const Event& e : batch) {
    RewardedAd* ad = Find(e.id);
    if (!ad) continue;
    switch (e.kind) {
      case Kind::Loaded:
        Fire(e.id, ad->onLoaded);
        break;
      case Kind::FailedToLoad:
        Fire(e.id, ad->onFailedToLoad, e.message);
        break;
      case Kind::Opening:
        Fire(e.id, ad->onOpening);
        break;
      case Kind::Closed:
        Fire(e.id, ad->onClosed);
        break;
      case Kind::FailedToShow:
        Fire(e.id, ad->onFailedToShow, e.message);
        break;
      case Kind::EarnedReward:
        Fire(e.id, ad->onEarnedReward, e.reward);
        break;
    }
  }
}

}  // namespace engine
