/*
 * Keeps shared clocks in static fields, which Advance moves on by one frame and Reset returns to
 * their initial values.
 */
#include "engine/Time.h"

namespace Engine {

float Time::deltaTime = 0.0f;
float Time::unscaledDeltaTime = 0.0f;
double Time::time = 0.0;
double Time::realtimeSinceStartup = 0.0;
float Time::timeScale = 1.0f;
long long Time::frameCount = 0;

void Time::Advance(float realSeconds) {
  if (realSeconds < 0.0f) realSeconds = 0.0f;
  unscaledDeltaTime = realSeconds;
  // With timeScale 0.5, 0.02 real seconds become 0.01 game seconds.
  deltaTime = realSeconds * timeScale;
  time += deltaTime;
  realtimeSinceStartup += realSeconds;
  ++frameCount;
}

void Time::Reset() {
  deltaTime = unscaledDeltaTime = 0.0f;
  time = realtimeSinceStartup = 0.0;
  timeScale = 1.0f;
  frameCount = 0;
}

}  // namespace Engine
