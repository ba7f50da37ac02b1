#pragma once
// One-shot sound playback through the backend's audio device.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace Engine {

class AudioDevice;

class AudioSource : public Component {
 public:
  float volume = 1.0f;
  // Plays the clip once at volume * volumeScale; plays overlap.
  void PlayOneShot(const std::string& clip, float volumeScale = 1.0f);
};

class Audio {
 public:
  static void SetDevice(AudioDevice* device);
  static AudioDevice* device();
  // Every one-shot requested, for tests: clip and final volume.
  struct Played {
    std::string clip;
    float volume;
  };
  static const std::vector<Played>& history();
  static void ClearHistory();
};

}  // namespace Engine
