#pragma once
// One-shot sound effects through SDL_mixer, and a silent device for when
// there is no sound hardware (or no wish for sound: headless runs).
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "engine/RenderDevice.h"

namespace Engine::Sdl {

class SilentAudioDevice : public AudioDevice {
 public:
  void PlayOneShot(const std::string&, float) override {}
};

class SdlAudioDevice : public AudioDevice {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kChannels = 16;  // effects that can sound at once

  // Opens the default output (44.1 kHz stereo). Without one it logs a line
  // and stays silent. Clips are <soundDir>/<clip>.wav, loaded on first use.
  explicit SdlAudioDevice(std::string soundDir);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool isOpen() const { return open_; }
  // Plays on a free channel (the oldest one when all are busy) at volume
  // 0..1; plays overlap. A missing clip is reported once.
  void PlayOneShot(const std::string& clip, float volume) override;

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
  };
  Mix_Chunk* Clip(const std::string& clip);
  // Closes SDL's audio side again when no sound can play.
  void CloseAudioSide();

  std::string soundDir_;
  bool subsystem_ = false;
  bool open_ = false;
  std::thread closer_;  // closing the audio side waits for SDL's device watcher
  std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
  std::set<std::string> missing_;
};

}  // namespace Engine::Sdl
