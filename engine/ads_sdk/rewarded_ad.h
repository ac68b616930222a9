#pragma once
// A rewarded video ad, shaped like a mobile ads SDK's: create it for an ad unit id, subscribe to
// its events, load it with a default request, ask whether it is loaded, show it. One ad object
// is loaded and shown once; the game creates a new one for each load.
//
// Events never run inside Load or Show: the SDK queues them and delivers them on the main
// thread at the start of a later frame (see AdsSdk). Destroying the ad drops its pending events
// and takes it off the screen.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AdsSdk;
using AdId = std::uint64_t;

// No targeting, no extras: what the game loads with.
struct AdRequest {};

struct AdReward {
  std::string type;  // "coins" from the simulated network
  double amount = 0;
};

// Handlers run in the order they were subscribed.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;
  void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
  AdEvent& operator+=(Handler handler) {
    Subscribe(std::move(handler));
    return *this;
  }
  void Clear() { handlers_.clear(); }
  size_t handlerCount() const { return handlers_.size(); }

 private:
  friend class AdsSdk;
  std::vector<Handler> handlers_;
};

class RewardedAd {
 public:
  enum class State { Idle, Loading, Loaded, FailedToLoad, Showing, Shown };

  // Needs a running Engine: the ad belongs to its AdsSdk.
  explicit RewardedAd(std::string adUnitId);
  ~RewardedAd();
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

  AdEvent<> onLoaded;
  AdEvent<const std::string&> onFailedToLoad;  // the network's message
  AdEvent<> onOpening;
  AdEvent<> onClosed;
  AdEvent<const std::string&> onFailedToShow;
  AdEvent<const AdReward&> onEarnedReward;

  // Starts loading. Ignored while a load is in flight or the ad is on screen; an ad that is
  // already loaded reports loaded again.
  void Load(const AdRequest& request);
  bool IsLoaded() const { return state_ == State::Loaded; }
  // Puts a loaded ad on screen (opening, later closed, with earned reward first if watched to
  // the end). Anything else reports failed to show.
  void Show();

  const std::string& adUnitId() const { return ad_unit_id_; }
  State state() const { return state_; }
  AdId id() const { return id_; }

 private:
  friend class AdsSdk;
  std::string ad_unit_id_;
  AdsSdk* sdk_ = nullptr;
  AdId id_ = 0;
  State state_ = State::Idle;
};

}  // namespace engine
