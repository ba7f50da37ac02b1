/*
 * Advances the current context's clocks by one frame; a negative step counts as zero, so real time
 * never runs back.
 */
#include "engine/Time.h"

namespace Engine {

void Time::Advance(float realSeconds) {
  if (realSeconds < 0.0f) realSeconds = 0.0f;
  TimeState& t = S();
  t.unscaledDeltaTime = realSeconds;
  t.deltaTime = realSeconds * t.timeScale;
  t.time += t.deltaTime;
  t.realtimeSinceStartup += realSeconds;
  ++t.frameCount;
}

void Time::Reset() {
  S() = TimeState{};
}

}  // namespace Engine
