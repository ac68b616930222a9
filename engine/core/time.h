#pragma once
// Game time of the running engine. Scaled time stands still while the time scale is 0 (the pause
// page, help hints waiting for their OK); frames still count and Update still runs.

namespace engine {

class Time {
 public:
  static float time();               // scaled seconds since the engine started
  static double timeAsDouble();      // the same without float rounding
  static float deltaTime();          // scaled seconds of this frame
  static float unscaledDeltaTime();  // real seconds of this frame
  static float unscaledTime();
  static float timeScale();
  static void SetTimeScale(float scale);  // clamped to >= 0
  static long long frameCount();     // frames stepped so far; 1 during the first frame
};

}  // namespace engine
