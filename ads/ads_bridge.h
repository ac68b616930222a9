#pragma once
// Where pages ask for a rewarded video and where its reward is routed back: kind 1 to the menu,
// kind 2 to the squad scene, each only while that scene's controller is live.

class AdsBridge {
 public:
  static inline int rewardType = 0;  // kind of the video asked for last; never cleared

  static void ShowRewardVideo(int count);
  // The viewer earned the reward (called by AdsManager only).
  static void CallBackVideoWatched();
};
