#pragma once
// The ads settings object of the loader scene: holds the rewarded-video ad unit id for the whole
// run and, once the loader has shown its splash, moves on to the menu.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

class AdController : public engine::Behaviour {
 public:
  static inline engine::Ref<AdController> instance;

  // A unit that only ever serves test videos; builds for players give theirs on the command line.
  static constexpr const char* kTestAdRewardId = "rewarded-video-test-unit";

  // The unit every new AdController starts with; the app sets it from "--ad-unit".
  static void SetDefaultAdRewardId(std::string id);
  static const std::string& DefaultAdRewardId();
  // The unit to load from: the live settings object's, else the default.
  static std::string CurrentAdRewardId();

  std::string adRewardId = DefaultAdRewardId();

  void Register(engine::Messages& m) override;
  void Start() override;
  void LoadMenuWithDelay();
};
