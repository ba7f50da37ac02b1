/*
 * Chooses something to draw on for the requested mode, wires a render device and a sound device to
 * it, and turns SDL's events into pointer, key and pause calls. The constructor tries the window
 * first where the mode has one and falls back to a software surface, so `device_` exists
 * afterwards whatever failed, and the other methods use it unchecked. Pointer positions travel
 * from window points or touch fractions to output pixels and then through `letterbox_` to the
 * picture. `UpdateOutputSize` refreshes those factors and must run before `ApplySafeArea`, which
 * reads the device's size.
 */
#include "backends/sdl/SdlBackend.h"

#include <SDL_image.h>

#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "backends/sdl/StopSignal.h"
#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Log.h"

namespace Engine::Sdl {
namespace {

// Bounds each side of the requested size: a surface of 8192 x 8192 at 4 bytes a pixel already
// takes 256 MB.
constexpr int kMaxSurfaceSide = 8192;

// Looks through the drivers built into SDL without starting one, so a true answer does not promise
// that the driver will open.
bool HasVideoDriver(const char* name) {
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
    if (std::strcmp(SDL_GetVideoDriver(i), name) == 0) return true;
  return false;
}

// A display to open a window on: named by the environment, or a video
// driver chosen by the user. A page always has one: its canvas.
bool DisplayNamed() {
#ifdef __EMSCRIPTEN__
  return true;
#endif
  // SDL_GetHint also reads the environment variable SDL_VIDEODRIVER, so a driver named there
  // counts as the user's choice.
  const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (driver && *driver) return true;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as not set.
  return (x11 && *x11) || (wayland && *wayland);
}

// Drivers that draw nowhere a person could see.
bool ShowsNothing(const char* driver) {
  // A null name, which SDL gives while no video driver runs, answers false.
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

std::string OperatingSystem() {
  std::string text = SDL_GetPlatform();
  utsname names{};
  // If uname fails or gives no release, the platform name stands alone; otherwise "Linux" with
  // release "6.1.0" becomes "Linux 6.1.0".
  if (uname(&names) == 0 && names.release[0] != '\0') text += std::string(" ") + names.release;
  return text;
}

// True when the machine has no graphics device to render with, so that an
// accelerated renderer would be an emulation on the processor that starts
// slowly (loading a compiler) and draws no faster than SDL's own software
// renderer. Only desktop Linux can tell (render nodes under /dev/dri).
bool NoGraphicsDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ec;
  // With `ec` a directory that cannot be opened gives an empty loop instead of an exception, and
  // the answer is then true. The `rfind` at position 0 is a starts-with test: "renderD128" counts,
  // "card0" does not.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
  return true;
#else
  return false;
#endif
}

// Shrinks a window that would not fit on the display, keeping its shape.
void FitToDisplay(int& width, int& height) {
  SDL_Rect usable{};
  // When the display's bounds are unknown the size stays as asked.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  const float room = 0.95f;  // leave space for the title bar
  // The tighter side sets one scale for both. For 540 x 960 on a usable 1366 x 728, the height
  // gives 728 * 0.95 / 960 = 0.72, and the window becomes 389 x 691. Width and height are at least
  // 1 here, as the constructor clamps them, so neither division is by zero.
  const float scale = std::min(usable.w * room / width, usable.h * room / height);
  if (scale >= 1.0f) return;
  // Truncation could bring a very narrow window to 0, hence the lower bound of 1.
  const int w = std::max(1, static_cast<int>(width * scale));
  const int h = std::max(1, static_cast<int>(height * scale));
  Log::Info("The window is " + std::to_string(w) + " x " + std::to_string(h) +
            " points to fit the display (asked " + std::to_string(width) + " x " + std::to_string(height) +
            ")");
  width = w;
  height = h;
}

}  // namespace

SdlBackend::SdlBackend(BackendOptions options) : options_(std::move(options)) {
  options_.width = std::clamp(options_.width, 1, kMaxSurfaceSide);
  options_.height = std::clamp(options_.height, 1, kMaxSurfaceSide);
  // The hints come before any window or renderer is opened, because SDL reads the vsync one when
  // it creates the renderer.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // the app paces its frames
  // Keeps SDL from also reporting a mouse click as a touch. The opposite case, a touch reported as
  // a mouse, is filtered in `HandleEvent`.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // On Android the back button then arrives as the key SDLK_AC_BACK, which `HandleEvent` passes
  // on, instead of leaving the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");

  switch (options_.mode) {
    case Mode::Window:
      // After a failure `error_` stays set although the surface works: that is how `ok()` reports
      // it, and why the sound below stays silent.
      if (!OpenWindow(false)) OpenSurface(false);
      break;
    case Mode::Offscreen:
      if (HasVideoDriver("offscreen")) {
        // Software only: no GPU driver is loaded, not even for the window's
        // own framebuffer, so every machine draws the same pixels.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
        // Hints belong to the whole process, so the destructor has to undo these two for whatever
        // uses SDL next.
        restoreDriverHint_ = true;
        if (!OpenWindow(true)) OpenSurface(false);
      } else {
        Log::Info("No offscreen video driver in this SDL: drawing on a software surface");
        // `error_` is left empty on this path, so `ok()` stays true without a window.
        OpenSurface(false);
      }
      break;
    case Mode::Headless:
      OpenSurface(true);
      break;
  }

  if (options_.mode == Mode::Window && ok())
    audio_ = std::make_unique<SdlAudioDevice>(options_.soundDir);
  else
    audio_ = std::make_unique<SilentAudioDevice>();

  // A window run from a terminal can be stopped with Ctrl-Z: that counts as a pause.
  if (options_.mode == Mode::Window) StopSignal::Install();
  Device::SetOperatingSystem(OperatingSystem());
  Device::SetModel("Desktop");
  UpdateOutputSize();
  ApplySafeArea();
}

// The order matters: the render device frees its textures through `renderer_`, so it goes before
// the renderer, and the renderer goes before the window or surface it draws on. The subsystems end
// after everything that was made with them.
SdlBackend::~SdlBackend() {
  if (options_.mode == Mode::Window) StopSignal::Uninstall();
  audio_.reset();
  device_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  if (subsystems_) SDL_QuitSubSystem(subsystems_);
  if (restoreDriverHint_) {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  }
}

// True means that window, renderer and device are all in place. False leaves a reason in `error_`
// and both `window_` and `renderer_` null, ready for `OpenSurface`.
bool SdlBackend::OpenWindow(bool offscreen) {
  auto fail = [&](const std::string& what) {
    // The message is taken before the clean-up, whose own SDL calls might replace it.
    error_ = what + ": " + SDL_GetError();
    // A window that cannot open is the app's to report, in one line.
    if (offscreen) Log::Error(error_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    return false;
  };
  if (!offscreen && !DisplayNamed()) {
    // Without a display SDL would fall back to a driver that shows nothing.
    error_ = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("Video is unavailable");
  // Recorded at once, so that the destructor ends video even if a later step fails.
  // `SetClipboardText` tests the same bits.
  subsystems_ |= SDL_INIT_VIDEO | SDL_INIT_EVENTS;
  // Catches a driver such as "dummy" that was named by the user: it passes `DisplayNamed`, starts
  // without an error and would show nothing.
  if (!offscreen && ShowsNothing(SDL_GetCurrentVideoDriver())) {
    error_ = std::string("the video driver \"") + SDL_GetCurrentVideoDriver() + "\" shows no window";
    return false;
  }

  // Copies, so that `options_` keeps the size that was asked for. They are points; the size in
  // pixels is queried once the renderer exists.
  int w = options_.width, h = options_.height;
  if (!offscreen && options_.fitToDisplay) FitToDisplay(w, h);
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
  if (options_.resizable) flags |= SDL_WINDOW_RESIZABLE;
  window_ =
      SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) return fail("The window could not be opened");
  if (!offscreen) SetWindowIcon();

  // A renderer asked for by name (SDL_RENDER_DRIVER) is honoured as it stands.
  const bool software = !offscreen && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && NoGraphicsDevice();
  if (software) {
    Log::Info("No graphics device: drawing in software");
    // The window's own framebuffer too: no emulated GPU is loaded for it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // SDL_RENDERER_TARGETTEXTURE is asked for because the render device may draw its frame into a
  // texture before showing it.
  if (!offscreen && !software)
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  // Reached without a renderer in three cases: offscreen, no graphics device, or an accelerated
  // renderer that failed. Just the last is logged here, as the first is intended and the second
  // has had its line.
  if (!renderer_) {
    if (!offscreen && !software)
      Log::Info(std::string("No accelerated renderer (") + SDL_GetError() + "), drawing in software");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) return fail("No renderer for the window");

  // On a HiDPI display the output is larger than the window's points: 540 x 960 points at a scale
  // of 2 are 1080 x 1920 pixels.
  int pw = w, ph = h;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  device_ = std::make_unique<SdlRenderDevice>(
      renderer_, pw, ph, RenderOptions{options_.spriteDir, options_.fonts, false, true, !offscreen});
  return true;
}

bool SdlBackend::SetClipboardText(const std::string& text) {
  // The clipboard belongs to SDL's video driver. The subsystem decides here, not the mode, so an
  // offscreen window passes this test too.
  if ((subsystems_ & SDL_INIT_VIDEO) == 0) return false;
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::Info(std::string("The clipboard took nothing: ") + SDL_GetError());
    return false;
  }
  return true;
}

// Makes a device in every case, even with a null renderer, so that the callers need not test
// `device_`. `onRequestOnly` is true for headless mode, where a frame is drawn when one is
// requested.
void SdlBackend::OpenSurface(bool onRequestOnly) {
  // Events only, so that scripted events can be pushed and polled; SDL_ttf
  // and SDL_image need no video.
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) subsystems_ |= SDL_INIT_EVENTS;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    Log::Error(std::string("No drawing surface: ") + SDL_GetError());
    // A single pixel as a last resort, so that there is still something to attach a renderer to.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  }
  renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  if (!renderer_) Log::Error(std::string("No software renderer: ") + SDL_GetError());
  // Read from the surface rather than the options: after the fallback above the size is 1 x 1.
  const int w = surface_ ? surface_->w : 1, h = surface_ ? surface_->h : 1;
  device_ = std::make_unique<SdlRenderDevice>(
      renderer_, w, h, RenderOptions{options_.spriteDir, options_.fonts, onRequestOnly, false, false});
}

// Runs at start-up and again whenever the window's size or display changes. Without a window it
// starts from the device's own size, so the resize at the end changes nothing.
void SdlBackend::UpdateOutputSize() {
  int pw = device_->width(), ph = device_->height();
  if (window_) {
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Pixels per point, 1080 / 540 = 2 for example; a window that reports no size gets 1 instead
    // of a division by zero.
    scaleX_ = ww > 0 ? static_cast<float>(pw) / ww : 1.0f;
    scaleY_ = wh > 0 ? static_cast<float>(ph) / wh : 1.0f;
  }
  // Kept at 1 or more because `ToTouch` divides by them.
  outputWidth_ = std::max(pw, 1);
  outputHeight_ = std::max(ph, 1);
  if (window_ && device_->canPlaceFrame()) {
    // The layout was made for the first size: later sizes show it letterboxed.
    if (pictureWidth_ == 0) {
      pictureWidth_ = outputWidth_;
      pictureHeight_ = outputHeight_;
      device_->Resize(pictureWidth_, pictureHeight_);
      Device::SetScreen(pictureWidth_, pictureHeight_);
    }
    // The pointer conversions and the area the frame is shown in use this same letterbox, so a
    // press lands on what is seen there.
    letterbox_ = Letterbox::Fit(pictureWidth_, pictureHeight_, outputWidth_, outputHeight_);
    device_->SetPresentArea({letterbox_.x, letterbox_.y, letterbox_.width, letterbox_.height});
    return;
  }
  // Here the picture takes the output's own size, so the letterbox is fitted to an output of equal
  // size.
  device_->Resize(pw, ph);
  Device::SetScreen(pw, ph);
  letterbox_ = Letterbox::Fit(pw, ph, pw, ph);
}

void SdlBackend::SetSafeAreaInsets(float left, float bottom, float right, float top) {
  // Negative insets count as none. The values are stored as given otherwise, so that they can be
  // applied anew after a resize.
  insets_[0] = std::max(left, 0.0f);
  insets_[1] = std::max(bottom, 0.0f);
  insets_[2] = std::max(right, 0.0f);
  insets_[3] = std::max(top, 0.0f);
  ApplySafeArea();
}

// Turns insets into a rectangle of left, bottom, width and height. A 540 x 960 screen with insets
// of 34 at the bottom and 44 at the top gives {0, 34, 540, 882}; insets larger than the screen
// give a size of 0, never a negative one.
void SdlBackend::ApplySafeArea() {
  const float w = static_cast<float>(device_->width()), h = static_cast<float>(device_->height());
  const float left = std::min(insets_[0], w), bottom = std::min(insets_[1], h);
  Device::SetSafeArea(
      {left, bottom, std::max(w - left - insets_[2], 0.0f), std::max(h - bottom - insets_[3], 0.0f)});
}

void SdlBackend::Present() {
  device_->Present();
}

// Points become output pixels first, then picture pixels: at a scale of 2 the point (100, 50) is
// output pixel (200, 100) before the letterbox is taken off.
Vec2 SdlBackend::FromWindow(float x, float y) const {
  return letterbox_.ToPicture({x * scaleX_, y * scaleY_});
}

Vec2 SdlBackend::FromTouch(float x, float y) const {
  return letterbox_.ToPicture({x * static_cast<float>(outputWidth_), y * static_cast<float>(outputHeight_)});
}

// Undoes `FromWindow` in the opposite order: the letterbox first, then the scale.
Vec2 SdlBackend::ToWindow(Vec2 pixel) const {
  const Vec2 output = letterbox_.ToOutput(pixel);
  return {output.x / scaleX_, output.y / scaleY_};
}

Vec2 SdlBackend::ToTouch(Vec2 pixel) const {
  const Vec2 output = letterbox_.ToOutput(pixel);
  return {output.x / static_cast<float>(outputWidth_), output.y / static_cast<float>(outputHeight_)};
}

// Ends a press without a PointerUp, so that it is not taken for a finished one. With both states
// cleared, the release that may still arrive is ignored.
void SdlBackend::CancelPointer() {
  if (mouseDown_ || finger_) Input::PointerCancel();
  mouseDown_ = false;
  finger_.reset();
}

void SdlBackend::SetPaused(bool paused) {
  // One change of the window can bring several events, hidden after minimised for instance; the
  // app hears of the first.
  if (paused == paused_) return;
  // Stored before the calls below, so a callback that sets the same state again returns at once.
  paused_ = paused;
  if (paused) CancelPointer();
  Application::SetPaused(paused);
  if (onPause) onPause(paused);
}

bool SdlBackend::PollEvents() {
  bool open = true;
  // The process was stopped from its terminal and has been continued: a
  // pause that began at the stop and ends now (unless a pause was under way).
  if (const auto stoppedAt = StopSignal::TakeContinuedStop(); stoppedAt && !paused_) {
    // Called directly first because `SetPaused` has no way to pass on the time of the stop. The
    // pair after it runs the usual steps: the pointer is cancelled and `onPause` hears true, then
    // false.
    Application::SetPaused(true, *stoppedAt);
    SetPaused(true);
    SetPaused(false);
  }
  // The queue is emptied even after a quit event: `HandleEvent` can clear `open` but never sets it
  // again.
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event, open);
  return open;
}

void SdlBackend::HandleEvent(const SDL_Event& event, bool& open) {
  switch (event.type) {
    case SDL_QUIT:
      open = false;
      break;
    case SDL_WINDOWEVENT:
      // Events of another window in the same process are not ours.
      if (window_ && event.window.windowID != SDL_GetWindowID(window_)) break;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          open = false;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          SetPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          SetPaused(false);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          device_->Invalidate();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          // The safe area is worked out from the device's size, so it follows the resize.
          UpdateOutputSize();
          ApplySafeArea();
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false);
      break;
    case SDL_RENDER_DEVICE_RESET:
      // The graphics device has lost its textures; with the caches emptied, pictures are made
      // again as they are next drawn.
      device_->ReleaseTextures();
      break;

    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports a touch as a mouse with this id. The finger events below handle it, so
      // without the test a tap would count twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      // One pointer at a time: while a button or finger is down, another press is ignored.
      if (mouseDown_ || finger_) break;
      mouseDown_ = true;
      Input::PointerDown(FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_MOUSEMOTION:
      // Movement counts during a press; a mouse that merely hovers is not reported.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      Input::PointerMove(FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_)
        break;
      mouseDown_ = false;
      Input::PointerUp(FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;

    case SDL_FINGERDOWN:
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || finger_ || mouseDown_) break;
      // Remembered so that moves and releases of a second finger are not mixed up with this one.
      finger_ = event.tfinger.fingerId;
      Input::PointerDown(FromTouch(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (!finger_ || event.tfinger.fingerId != *finger_ || event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      Input::PointerMove(FromTouch(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (!finger_ || event.tfinger.fingerId != *finger_ || event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      finger_.reset();
      Input::PointerUp(FromTouch(event.tfinger.x, event.tfinger.y));
      break;

    case SDL_KEYDOWN: {
      const SDL_Keycode sym = event.key.keysym.sym;
      if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) {
        // Holding the key down goes back one step, not one for each repeat.
        if (!event.key.repeat) Input::BackKey();
        break;
      }
      KeyPress press;
      press.shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
      switch (sym) {
        case SDLK_UP:
          press.key = Key::UP;
          break;
        case SDLK_DOWN:
          press.key = Key::DOWN;
          break;
        case SDLK_LEFT:
          press.key = Key::LEFT;
          break;
        case SDLK_RIGHT:
          press.key = Key::RIGHT;
          break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          press.key = Key::ENTER;
          break;
        case SDLK_SPACE:
          press.key = Key::SPACE;
          break;
        case SDLK_BACKSPACE:
          press.key = Key::BACKSPACE;
          break;
        case SDLK_TAB:
          press.key = Key::TAB;
          break;
        default:
          // Leaves the method rather than the switch: a break would send a press for a key that
          // has no meaning here.
          if (sym < SDLK_a || sym > SDLK_z) return;
          press.key = Key::LETTER;
          // SDL's codes for a to z are consecutive, so q, 16 after a, gives 'A' + 16 = 'Q', with
          // or without Shift.
          press.letter = static_cast<char>('A' + (sym - SDLK_a));
          break;
      }
      // A held key repeats only where moving on makes sense.
      const bool repeats = press.key == Key::UP || press.key == Key::DOWN || press.key == Key::LEFT ||
                           press.key == Key::RIGHT || press.key == Key::TAB || press.key == Key::BACKSPACE;
      // Holding an arrow key sends a press for each repeat; holding Enter, Space or a letter sends
      // just the first.
      if (!event.key.repeat || repeats) Input::KeyDown(press);
      break;
    }
    default:
      break;
  }
}

// An icon that cannot be loaded costs a log line; the window opens without it.
void SdlBackend::SetWindowIcon() {
  if (options_.iconSprite.empty()) return;
  const std::string path = options_.spriteDir + "/" + options_.iconSprite + ".svg";
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  SDL_Surface* icon = file ? IMG_LoadSizedSVG_RW(file, 128, 128) : nullptr;
  // The SVG loader leaves the stream open, so it is closed here whether or not an icon came out.
  if (file) SDL_RWclose(file);
  if (!icon) {
    Log::Info("No window icon: " + path);
    return;
  }
  SDL_SetWindowIcon(window_, icon);
  // SDL keeps its own copy of the icon, so ours can go at once.
  SDL_FreeSurface(icon);
}

}  // namespace Engine::Sdl
