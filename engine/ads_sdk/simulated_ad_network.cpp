/*
 * Counts requests to decide at once which will fail, then ages them in Update and reports each to
 * the AdsSdk when its time is up.
 */
#include "engine/ads_sdk/simulated_ad_network.h"

#include <algorithm>

#include "engine/ads_sdk/ads_sdk.h"

namespace engine {
namespace {

constexpr double kTimeEpsilon = 1e-6;

}  // namespace

void SimulatedAdNetwork::RequestAd(AdId id, const std::string&) {
  // Fail whenever the failures so far fall behind the share asked for: 0.25 fails loads 4, 8, ...
  ++loads_;
  double rate = std::clamp(static_cast<double>(failRate), 0.0, 1.0);
  // At 0.3, loads 4, 7 and 10 fail, where the product reaches 1.2, 2.1 and 3.0; the 1e-9 lifts a
  // product that rounding left just under a whole number.
  bool fails = static_cast<long long>(static_cast<double>(loads_) * rate + 1e-9) > failures_;
  if (fails) ++failures_;
  pending_.push_back({id, std::max(0.0, static_cast<double>(loadSeconds)), fails});
}

void SimulatedAdNetwork::CancelAd(AdId id) {
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                [id](const Pending& p) { return p.id == id; }),
                 pending_.end());
}

void SimulatedAdNetwork::Update(float unscaledDt) {
  if (pending_.empty() || !sdk()) return;
  std::vector<Pending> due;
  for (Pending& p : pending_) {
    p.secondsLeft -= unscaledDt;
    if (p.secondsLeft <= kTimeEpsilon) due.push_back(p);
  }
  // Due loads leave the list before any is reported, so a request or cancel during a report cannot
  // disturb either loop.
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                [](const Pending& p) { return p.secondsLeft <= kTimeEpsilon; }),
                 pending_.end());
  for (const Pending& p : due) {
    if (p.fails)
      sdk()->ReportFailedToLoad(p.id, failMessage);
    else
      sdk()->ReportLoaded(p.id);
  }
}

}  // namespace engine
