#pragma once
// The rewarded-ads SDK of the running engine: the ads that exist, the network they load from,
// the full-screen overlay of the ad on screen, and the queue that brings every ad event to the
// game on the main thread. Created on first use (the first RewardedAd).
//
// Each frame, in the systems' early phase (before Start and Update, on real time so a paused
// game still sees its ad through): the network moves its loads on; the overlay counts down and
// reads the pointer (press and release on the close button closes the ad early); then the
// events queued until now are delivered, in the order they happened. Events that the game's
// handlers cause wait for the next frame.

#include <string>
#include <vector>

#include "engine/ads_sdk/ad_network.h"
#include "engine/ads_sdk/rewarded_ad.h"
#include "engine/ads_sdk/simulated_ad_network.h"
#include "engine/core/engine.h"
#include "engine/math/vec2.h"

namespace engine {

// A rectangle in the 1280 x 720 overlay canvas, origin bottom left; half-open like a UI rect.
struct AdsRect {
  Vec2 min;  // bottom-left corner
  Vec2 size;
  constexpr bool Contains(Vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
  }
};

class AdsSdk : public EngineSystem {
 public:
  static constexpr float kCanvasWidth = 1280, kCanvasHeight = 720;
  // Top right, 24 canvas pixels in from both edges.
  // A thumb's size on a phone held sideways: 44 CSS pixels of its 390 for the 720 units.
  static constexpr AdsRect kCloseButton{{1176, 616}, {84, 84}};

  explicit AdsSdk(Engine& engine) : engine_(engine) { simulated_.sdk_ = this; }
  ~AdsSdk() override;

  // nullptr: back to the simulated network. Set it before ads are loaded.
  void SetNetwork(AdNetwork* network);
  AdNetwork& network() { return *network_; }
  SimulatedAdNetwork& simulated() { return simulated_; }

  // From the network, at any time on the main thread. Stale answers (the ad is gone or no longer
  // loading) are ignored.
  void ReportLoaded(AdId id);
  void ReportFailedToLoad(AdId id, const std::string& message);
  // The ad on screen was watched to the end: earned reward, then closed. False if none shows.
  bool FinishViewing();
  // The ad on screen is closed before its end: closed only. False if none shows.
  bool CloseViewing();

  // The overlay.
  bool overlayShowing() const { return showing_ != 0; }
  bool overlayCountsDown() const { return showing_ != 0 && countdown_; }
  float overlaySecondsLeft() const { return showing_ ? static_cast<float>(seconds_left_) : 0.0f; }
  const RewardedAd* adOnScreen() const { return Find(showing_); }
  // True while the overlay shows and for the rest of the frame in which it closed, so the press
  // or release that closed it never reaches a button underneath, whichever system reads first.
  bool capturesPointer() const { return showing_ != 0 || closed_frame_ == engine_.frameCount(); }
  // Screen pixels to canvas, fitted as the UI's pages are: scaled uniformly by
  // min(width / 1280, height / 720) and centred. The overlay's backdrop fills the whole screen.
  Vec2 ScreenToCanvas(Vec2 screen) const;

  size_t queuedEventCount() const { return queue_.size(); }

  void EarlyUpdate(float unscaledDt) override;

 private:
  friend class RewardedAd;
  friend class AdNetwork;
  enum class Kind { Loaded, FailedToLoad, Opening, Closed, FailedToShow, EarnedReward };
  struct Event {
    AdId id;
    Kind kind;
    std::string message;
    AdReward reward;
  };

  void Register(RewardedAd* ad);
  void Unregister(RewardedAd* ad);
  void NetworkGone(AdNetwork* network);
  void Load(RewardedAd& ad);
  void Show(RewardedAd& ad);
  void EndViewing();
  void ReadPointer();
  void Deliver();
  template <class... Args, class... Values>
  void Fire(AdId id, AdEvent<Args...>& event, const Values&... values);
  RewardedAd* Find(AdId id) const;
  void Queue(AdId id, Kind kind, std::string message = {}, AdReward reward = {}) {
    queue_.push_back({id, kind, std::move(message), std::move(reward)});
  }

  Engine& engine_;
  SimulatedAdNetwork simulated_;
  AdNetwork* network_ = &simulated_;
  std::vector<RewardedAd*> ads_;
  std::vector<Event> queue_;
  AdId next_id_ = 1;

  AdId showing_ = 0;
  bool countdown_ = false;
  double seconds_left_ = 0;
  long long opened_frame_ = -1;
  long long closed_frame_ = -1;
  bool close_pressed_ = false;  // the current press began on the close button
};

}  // namespace engine
