/*
 * Turns each one-shot request into a clamped volume, records it, then hands it to the audio device
 * if one is set. The device pointer and the history are statics shared by all sources, so plays
 * are recorded even without a device.
 */
#include "engine/Audio.h"

#include <algorithm>

#include "engine/RenderDevice.h"

namespace Engine {
namespace {
AudioDevice*& Device() {
  static AudioDevice* device = nullptr;
  return device;
}
std::vector<Audio::Played>& History() {
  // Room for the longest history kept, so that a play allocates nothing.
  static std::vector<Audio::Played> history = [] {
    std::vector<Audio::Played> list;
    list.reserve(4097);
    return list;
  }();
  return history;
}
}  // namespace

void AudioSource::PlayOneShot(const std::string& clip, float volumeScale) {
  const float v = std::clamp(volume * volumeScale, 0.0f, 1.0f);
  auto& history = History();
  // At 4097 entries the oldest 2048 go, leaving 2049 before the push, so the size never passes the
  // reserved 4097.
  if (history.size() > 4096) history.erase(history.begin(), history.begin() + 2048);
  history.push_back({clip, v});
  if (AudioDevice* device = Device()) device->PlayOneShot(clip, v);
}

void Audio::SetDevice(AudioDevice* device) {
  Device() = device;
}
AudioDevice* Audio::device() {
  return Device();
}
const std::vector<Audio::Played>& Audio::history() {
  return History();
}
void Audio::ClearHistory() {
  History().clear();
}

}  // namespace Engine
