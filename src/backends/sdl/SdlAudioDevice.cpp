#include "backends/sdl/SdlAudioDevice.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace Engine::Sdl {
namespace {

// ALSA's library prints its own lines to stderr for every device it fails to
// open (eight of them on a machine without a sound card). SDL loads that
// library at run time; loading it first and giving it a silent error handler
// keeps start-up quiet: the one line below says that sound is off.
extern "C" void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
#ifndef __EMSCRIPTEN__  // a page plays through the browser, not ALSA
  static void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);  // kept for the process
  if (!library) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler")))
    set(&SilentAlsaError);
#endif
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(std::string soundDir) : soundDir_(std::move(soundDir)) {
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("No audio device, sound is off: ") + SDL_GetError());
    return;
  }
  subsystem_ = true;
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Info(std::string("No audio device, sound is off: ") + Mix_GetError());
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
}

SdlAudioDevice::~SdlAudioDevice() {
  if (open_) {
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
  }
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::Clip(const std::string& clip) {
  if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second.get();
  if (missing_.count(clip)) return nullptr;
  const std::string path = soundDir_ + "/" + clip + ".wav";
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    missing_.insert(clip);
    Log::Error("Sound '" + clip + "' could not be loaded from " + path + ": " + Mix_GetError());
    return nullptr;
  }
  chunks_[clip].reset(chunk);
  return chunk;
}

void SdlAudioDevice::PlayOneShot(const std::string& clip, float volume) {
  if (!open_) return;
  Mix_Chunk* chunk = Clip(clip);
  const int level = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  if (!chunk || level == 0) return;
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0) channel = Mix_GroupOldest(-1);
  if (channel < 0) return;
  // The volume is set before the channel starts, so no sample plays louder.
  Mix_Volume(channel, level);
  Mix_PlayChannel(channel, chunk, 0);
}

}  // namespace Engine::Sdl
