#include "backends/sdl/SdlAudioDevice.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#ifndef __EMSCRIPTEN__
#include "engine/RuntimeLibrary.h"
#endif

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

// SDL_mixer and the decoders behind it are read when sound is first opened,
// not at start: headless and offscreen runs never load them. A page links
// them in.
struct MixerLibrary {
  decltype(&Mix_OpenAudio) openAudio = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
  decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&Mix_LoadWAV) loadWav = nullptr;
  decltype(&Mix_FreeChunk) freeChunk = nullptr;
  decltype(&Mix_GroupAvailable) groupAvailable = nullptr;
  decltype(&Mix_GroupOldest) groupOldest = nullptr;
  decltype(&Mix_HaltChannel) haltChannel = nullptr;
  decltype(&Mix_Volume) volume = nullptr;
  decltype(&Mix_PlayChannel) playChannel = nullptr;
  std::string error;  // why it is not there
  bool loaded = false;
};

// Once a process; kept for the process.
const MixerLibrary& Mixer() {
  static const MixerLibrary mixer = [] {
    MixerLibrary m;
#ifdef __EMSCRIPTEN__
    m.openAudio = &Mix_OpenAudio;
    m.closeAudio = &Mix_CloseAudio;
    m.allocateChannels = &Mix_AllocateChannels;
    m.loadWav = &Mix_LoadWAV;
    m.freeChunk = &Mix_FreeChunk;
    m.groupAvailable = &Mix_GroupAvailable;
    m.groupOldest = &Mix_GroupOldest;
    m.haltChannel = &Mix_HaltChannel;
    m.volume = &Mix_Volume;
    m.playChannel = &Mix_PlayChannel;
    m.loaded = true;
#else
    Engine::RuntimeLibrary library("libSDL2_mixer-2.0.so.0");
    m.loaded =
        library.Find("Mix_OpenAudio", m.openAudio) && library.Find("Mix_CloseAudio", m.closeAudio) &&
        library.Find("Mix_AllocateChannels", m.allocateChannels) && library.Find("Mix_LoadWAV", m.loadWav) &&
        library.Find("Mix_FreeChunk", m.freeChunk) && library.Find("Mix_GroupAvailable", m.groupAvailable) &&
        library.Find("Mix_GroupOldest", m.groupOldest) && library.Find("Mix_HaltChannel", m.haltChannel) &&
        library.Find("Mix_Volume", m.volume) && library.Find("Mix_PlayChannel", m.playChannel);
    if (!m.loaded) m.error = library.error();
#endif
    return m;
  }();
  return mixer;
}

}  // namespace

void SdlAudioDevice::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
  Mixer().freeChunk(chunk);
}

SdlAudioDevice::SdlAudioDevice(std::string soundDir) : soundDir_(std::move(soundDir)) {
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("No audio device, sound is off: ") + SDL_GetError());
    return;
  }
  // Without a mixer or a device the audio side closes again: left open, SDL
  // keeps a thread that looks for new sound cards every few seconds.
  const MixerLibrary& mixer = Mixer();
  if (!mixer.loaded) {
    Log::Info("No sound mixer, sound is off: " + mixer.error);
    CloseAudioSide();
    return;
  }
  if (mixer.openAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Info(std::string("No audio device, sound is off: ") + Mix_GetError());
    CloseAudioSide();
    return;
  }
  subsystem_ = true;
  open_ = true;
  mixer.allocateChannels(kChannels);
}

SdlAudioDevice::~SdlAudioDevice() {
  if (open_) {
    Mixer().haltChannel(-1);
    chunks_.clear();
    Mixer().closeAudio();
  }
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (closer_.joinable()) closer_.join();
}

void SdlAudioDevice::CloseAudioSide() {
#ifdef __EMSCRIPTEN__
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
#else
  // On a worker: SDL's device watcher ends within a tenth of a second, which
  // the first frame need not wait for.
  closer_ = std::thread([] { SDL_QuitSubSystem(SDL_INIT_AUDIO); });
#endif
}

Mix_Chunk* SdlAudioDevice::Clip(const std::string& clip) {
  if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second.get();
  if (missing_.contains(clip)) return nullptr;
  const std::string path = soundDir_ + "/" + clip + ".wav";
  Mix_Chunk* chunk = Mixer().loadWav(path.c_str());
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
  const MixerLibrary& mixer = Mixer();
  int channel = mixer.groupAvailable(-1);
  if (channel < 0) channel = mixer.groupOldest(-1);
  if (channel < 0) return;
  // The volume is set before the channel starts, so no sample plays louder.
  mixer.volume(channel, level);
  mixer.playChannel(channel, chunk, 0);
}

}  // namespace Engine::Sdl
