#pragma once
// Facts about the running application and the few things it can ask of the
// system. The backend fills in the facts and the hooks at start-up.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace Engine {

class Application {
 public:
  // The app's private, persistent storage directory.
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(const std::string& path);
  static const std::string& version();
  static void SetVersion(const std::string& version);
  static const std::string& identifier();
  static void SetIdentifier(const std::string& identifier);
  // The platform that runs the game: "Android", "IPhonePlayer" on phones,
  // "LinuxPlayer" on the desktop, "WebGLPlayer" in a browser.
  static const std::string& platform();
  // The platform this build runs on ("LinuxPlayer" or "WebGLPlayer").
  static const char* BuildPlatform();
  static void SetPlatform(const std::string& platform);

  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // Opens an address with the system's handler. Only the schemes of
  // IsOpenableURL are handed on; anything else is refused and logged. Returns
  // false when the address was refused or no handler could be started. The
  // default handler starts "xdg-open" with an argument vector (never through
  // a shell).
  static bool OpenURL(const std::string& address);
  // True for an address whose scheme (case-insensitive) is http, https,
  // mailto or one of the stores' (itms-apps, market), with something after
  // the colon and no control characters or spaces; or a file address of a
  // page shipped with the game's resources (below Resources::Root()).
  static bool IsOpenableURL(const std::string& address);
  // For a file address of a page shipped with the game's resources, its path
  // below Resources::Root() with its query ("web/license.html?a=1"); the
  // address's path may be percent-encoded (as the game writes it) or raw (as
  // it stands on disk, spaces and all). The rest of the path is plain (no
  // "..", no escapes once decoded). Nothing for any other address.
  static std::optional<std::string> ShippedResourcePath(const std::string& address);
  using UrlOpener = std::function<bool(const std::string&)>;
  static void SetUrlOpener(UrlOpener opener);
  // Reaps the default handlers that have ended, without waiting on any; the
  // frame loop calls it once a frame, so that no handler is left defunct.
  static void ReapFinishedOpeners();

  // Makes what was just written under the persistent data path durable where
  // the platform keeps that storage elsewhere (a web page's IndexedDB);
  // nothing happens where files are the storage. Called after each save and
  // after each file a platform client writes.
  static void FlushStorage();
  static void SetStorageFlusher(std::function<void()> flusher);

  // Puts text on the system clipboard; false where there is none (no
  // display) or it refused. The backend provides the writer.
  static bool SetClipboardText(const std::string& text);
  using ClipboardWriter = std::function<bool(const std::string&)>;
  static void SetClipboardWriter(ClipboardWriter writer);

  static void Quit();
  static bool isQuitRequested();
  static void ResetQuit();
  // While suppressed (a test player that presses the back key), Quit only
  // counts the requests.
  static void SetQuitSuppressed(bool suppressed);
  static int suppressedQuitCount();

  // A condition the app cannot start or go on with (a broken catalogue):
  // the reason, already logged by whoever found it, and the run ends with a
  // failure status. The first reason stands.
  static void Fail(const std::string& reason);
  static bool hasFailed();
  static const std::string& failureReason();
  static void ResetFailure();

  // Pause state as reported by the backend (window minimised, app in background).
  static bool isPaused();
  // Going into a pause records the wall-clock moment it began: now, or the
  // moment given (a backend that learns of a pause late, such as a process
  // that was stopped and continued). Repeating the same state changes nothing.
  static void SetPaused(bool paused, std::optional<std::chrono::system_clock::time_point> since = {});
  // The wall-clock moment at which the current (or last) pause began.
  static std::chrono::system_clock::time_point pauseStartTime();

  // The device's wall clock (the system clock); tests may put their own in,
  // an empty function restores the system clock.
  using WallClock = std::function<std::chrono::system_clock::time_point()>;
  static std::chrono::system_clock::time_point WallClockNow();
  static void SetWallClock(WallClock clock);
};

}  // namespace Engine
