/*
 * Holds load requests in arrival order until its user answers them, and passes each answer, like
 * each end of a viewing, on to the AdsSdk.
 */
#include "engine/ads_sdk/scripted_ad_network.h"

#include <algorithm>

#include "engine/ads_sdk/ads_sdk.h"

namespace engine {

void ScriptedAdNetwork::RequestAd(AdId id, const std::string& adUnitId) {
  ++requests_;
  last_unit_ = adUnitId;
  pending_.push_back(id);
}

void ScriptedAdNetwork::CancelAd(AdId id) {
  pending_.erase(std::remove(pending_.begin(), pending_.end(), id), pending_.end());
}

bool ScriptedAdNetwork::SucceedLoad() {
  if (pending_.empty() || !sdk()) return false;
  AdId id = pending_.front();
  // The id leaves the queue before the report, so a request or cancel made during that call cannot
  // upset this pop.
  pending_.pop_front();
  sdk()->ReportLoaded(id);
  return true;
}

bool ScriptedAdNetwork::FailLoad(const std::string& message) {
  if (pending_.empty() || !sdk()) return false;
  AdId id = pending_.front();
  pending_.pop_front();
  sdk()->ReportFailedToLoad(id, message);
  return true;
}

bool ScriptedAdNetwork::FinishViewing() {
  return sdk() && sdk()->FinishViewing();
}
bool ScriptedAdNetwork::CloseViewing() {
  return sdk() && sdk()->CloseViewing();
}

}  // namespace engine
