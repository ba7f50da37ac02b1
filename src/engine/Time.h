#pragma once
// Frame time (game time) and real time, set by the frame loop; kept in the
// current Engine::Context.
#include "engine/Context.h"

namespace Engine {

class Time {
 public:
  static float deltaTime() { return S().deltaTime; }                  // game seconds of this frame (scaled)
  static float unscaledDeltaTime() { return S().unscaledDeltaTime; }  // real seconds of this frame
  static double time() { return S().time; }                           // game seconds since start
  static double realtimeSinceStartup() { return S().realtimeSinceStartup; }  // real seconds since start
  static float timeScale() { return S().timeScale; }                         // multiplier of game time
  static void SetTimeScale(float scale) { S().timeScale = scale; }
  static long long frameCount() { return S().frameCount; }

  // Called once per frame by the loop with the real seconds that passed.
  static void Advance(float realSeconds);
  static void Reset();

 private:
  static TimeState& S() { return Context::Current().time; }
};

}  // namespace Engine
