/*
 * Turns one-shot requests into a clamped volume, records them in the current context's history and
 * passes them to its audio device. Without a device the request is still recorded.
 */
#include "engine/Audio.h"

#include <algorithm>

#include "engine/Context.h"
#include "engine/RenderDevice.h"

namespace Engine {
namespace {
AudioDevice*& TheDevice() {
  return Context::Current().audio.device;
}
std::vector<Audio::Played>& History() {
  return Context::Current().audio.history;
}
}  // namespace

void AudioSource::PlayOneShot(const std::string& clip, float volumeScale) {
  const float v = std::clamp(volume * volumeScale, 0.0f, 1.0f);
  auto& history = History();
  // Bounds the history: at 4097 entries the oldest 2048 go, so erasing is rare.
  if (history.size() > 4096) history.erase(history.begin(), history.begin() + 2048);
  history.push_back({clip, v});
  if (AudioDevice* device = TheDevice()) device->PlayOneShot(clip, v);
}

void Audio::SetDevice(AudioDevice* device) {
  TheDevice() = device;
}
AudioDevice* Audio::device() {
  return TheDevice();
}
const std::vector<Audio::Played>& Audio::history() {
  return History();
}
void Audio::ClearHistory() {
  History().clear();
}

}  // namespace Engine
