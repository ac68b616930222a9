/*
 * Looks up the current engine's AdsSdk afresh on each call, so nothing here holds a pointer past
 * the engine's life.
 */
#include "engine/ads_sdk/ads_overlay.h"

namespace engine {
namespace {

// Null both when no engine is current and when it has no AdsSdk.
AdsSdk* RunningSdk() {
  return Engine::HasCurrent() ? Engine::Current().FindSystem<AdsSdk>() : nullptr;
}

}  // namespace

bool AdsOverlay::showing() {
  AdsSdk* sdk = RunningSdk();
  return sdk && sdk->overlayShowing();
}

bool AdsOverlay::countsDown() {
  AdsSdk* sdk = RunningSdk();
  return sdk && sdk->overlayCountsDown();
}

float AdsOverlay::secondsLeft() {
  AdsSdk* sdk = RunningSdk();
  return sdk ? sdk->overlaySecondsLeft() : 0.0f;
}

bool AdsOverlay::capturesPointer() {
  AdsSdk* sdk = RunningSdk();
  return sdk && sdk->capturesPointer();
}

void AdsOverlay::Close() {
  if (AdsSdk* sdk = RunningSdk()) sdk->CloseViewing();
}

}  // namespace engine
