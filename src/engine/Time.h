#pragma once
// Frame time (game time) and real time, set by the frame loop.

namespace Engine {

class Time {
 public:
  static float deltaTime;              // game seconds of this frame (scaled)
  static float unscaledDeltaTime;      // real seconds of this frame
  static double time;                  // game seconds since start
  static double realtimeSinceStartup;  // real seconds since start
  static float timeScale;              // multiplier of game time
  static long long frameCount;

  // Called once per frame by the loop with the real seconds that passed.
  static void Advance(float realSeconds);
  static void Reset();
};

}  // namespace Engine
