#pragma once
// The platform the app runs on: a window (or an offscreen window, or a
// headless surface), its renderer, the sound output and the event pump that
// feeds Input. It fills in the Device facts: screen size, safe area, system.
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "backends/sdl/Letterbox.h"
#include "backends/sdl/SdlAudioDevice.h"
#include "backends/sdl/SdlRenderDevice.h"

namespace Engine::Sdl {

enum class Mode {
  Window,     // a real window with sound, HiDPI-aware
  Offscreen,  // SDL's offscreen video driver: no display needed, every frame drawn, no sound
  Headless,   // no video at all: a software surface drawn only when a frame is requested, no sound
};

struct BackendOptions {
  Mode mode = Mode::Window;
  int width = 540;  // window size in points; offscreen and headless: pixels
  int height = 960;
  std::string title = "Lexigrove";
  std::string spriteDir;                     // <spriteDir>/<name>.svg
  std::string soundDir;                      // <soundDir>/<clip>.wav
  std::map<std::string, std::string> fonts;  // font name -> font file
  std::string iconSprite;                    // the window's icon, a sprite name; empty: none
  bool fitToDisplay = true;                  // shrink a window larger than the display
  bool resizable = false;                    // the player may resize the window
};

class SdlBackend {
 public:
  explicit SdlBackend(BackendOptions options);
  ~SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // False when the window could not be opened (no display, say); error()
  // says why. The backend then draws on a surface so nothing else breaks.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  Mode mode() const { return options_.mode; }

  SdlRenderDevice& renderer() { return *device_; }
  AudioDevice& audio() { return *audio_; }
  SDL_Window* window() const { return window_; }

  // Feeds this frame's events to Input and reports pauses; false once the
  // window was closed or the app was asked to quit.
  bool PollEvents();
  // Shows the frame just drawn.
  void Present();
  // Makes the next frame draw in headless mode.
  void RequestFrame() { device_->RequestFrame(); }

  // A point of the output (pixels, origin bottom-left) in the window's own
  // coordinates (points, origin top-left): where a mouse event must be to
  // land on it.
  Vec2 ToWindow(Vec2 pixel) const;
  // The same point as a touch screen reports it: 0 to 1 across the window,
  // origin top left.
  Vec2 ToTouch(Vec2 pixel) const;
  // How the picture sits in the window's output: the game keeps the size it
  // started with and a resized window shows it letterboxed, never stretched.
  const Letterbox& letterbox() const { return letterbox_; }

  // Output size in pixels, and pixels per window point (2 on a HiDPI screen).
  int width() const { return device_->width(); }
  int height() const { return device_->height(); }
  float pixelScale() const { return scaleY_; }
  // Puts text on the system clipboard; false without video (headless) or
  // when SDL refuses.
  bool SetClipboardText(const std::string& text);
  // Safe-area insets in pixels from each edge (a notch, a gesture bar); the
  // safe area is the whole screen until these are set.
  void SetSafeAreaInsets(float left, float bottom, float right, float top);

  // Called with true when the app goes to the background (window minimised)
  // and with false when it comes back.
  std::function<void(bool paused)> onPause;
  // For a platform that reports going to the background itself (a web page's
  // visibility); a repeated state is ignored.
  void SetPaused(bool paused);

 private:
  bool OpenWindow(bool offscreen);
  void SetWindowIcon();
  void OpenSurface(bool onRequestOnly);
  void UpdateOutputSize();
  void ApplySafeArea();
  void HandleEvent(const SDL_Event& event, bool& open);
  void CancelPointer();
  // A mouse position (window points) or a touch (0 to 1 across the window)
  // as a pixel of the picture, through the letterbox.
  Vec2 FromWindow(float x, float y) const;
  Vec2 FromTouch(float x, float y) const;

  BackendOptions options_;
  std::string error_;
  Uint32 subsystems_ = 0;
  bool restoreDriverHint_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderDevice> device_;
  std::unique_ptr<AudioDevice> audio_;
  float scaleX_ = 1, scaleY_ = 1;             // pixels per point
  int outputWidth_ = 1, outputHeight_ = 1;    // the window's output in pixels
  int pictureWidth_ = 0, pictureHeight_ = 0;  // the game's picture, fixed once the window opens
  Letterbox letterbox_;
  float insets_[4] = {0, 0, 0, 0};  // left, bottom, right, top
  bool paused_ = false;
  bool mouseDown_ = false;
  std::optional<SDL_FingerID> finger_;
};

}  // namespace Engine::Sdl
