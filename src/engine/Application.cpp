/*
 * Keeps the app's facts, flags and system hooks in the application state of the current context,
 * which the static methods read and write. Opening an address is the longest path: it is checked
 * against a list of schemes, or for a file address against the resource root, and then goes to the
 * installed opener or, on the desktop, to a spawned xdg-open. Process ids of those children are
 * kept in the root context until reaping finds them ended. Quit and failure are only recorded
 * here, for other code to poll.
 */
#include "engine/Application.h"

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/Context.h"
#include "engine/Log.h"
#include "engine/PercentEncoding.h"
#include "engine/Resources.h"

#ifndef __EMSCRIPTEN__
// Not every C library declares it.
extern char** environ;  // NOLINT(readability-redundant-declaration)
#endif

namespace Engine {
namespace {
ApplicationState& State() {
  return Context::Current().application;
}

#ifdef __EMSCRIPTEN__
// A web page starts no processes: its host installs an opener (a new tab).
bool SpawnXdgOpen(const std::string&) {
  return false;
}
#else
bool SpawnXdgOpen(const std::string& address) {
  // Arguments travel as a vector: the address can never be read as a command.
  std::vector<char*> argv{const_cast<char*>("xdg-open"), const_cast<char*>(address.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns an error number instead of setting errno, so nonzero means no child
  // exists and there is no id to keep.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) return false;
  // xdg-open returns soon after handing the address to the desktop; the frame
  // loop reaps it once it has ended (ReapFinishedOpeners), never waiting on it.
  Context::Root().application.openers.push_back(pid);
  // Also collects children left from earlier calls, so the list shrinks even between frames.
  Application::ReapFinishedOpeners();
  return true;
}
#endif

}  // namespace

const std::string& Application::persistentDataPath() {
  return State().persistentDataPath;
}
void Application::SetPersistentDataPath(const std::string& path) {
  State().persistentDataPath = path;
}
const std::string& Application::version() {
  return State().version;
}
void Application::SetVersion(const std::string& version) {
  State().version = version;
}
const std::string& Application::identifier() {
  return State().identifier;
}
void Application::SetIdentifier(const std::string& identifier) {
  State().identifier = identifier;
}
const char* Application::BuildPlatform() {
#ifdef __EMSCRIPTEN__
  return "WebGLPlayer";
#else
  return "LinuxPlayer";
#endif
}
const std::string& Application::platform() {
  return State().platform;
}
void Application::SetPlatform(const std::string& platform) {
  State().platform = platform;
}
int Application::targetFrameRate() {
  return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
  State().targetFrameRate = framesPerSecond;
}

std::optional<std::string> Application::ShippedResourcePath(const std::string& address) {
  static const std::string kScheme = "file://";
  if (address.compare(0, kScheme.size(), kScheme) != 0) return std::nullopt;
  std::error_code ec;
  const std::filesystem::path root = std::filesystem::absolute(Resources::Root(), ec).lexically_normal();
  if (ec || root.empty()) return std::nullopt;
  std::string prefix = root.string();
  // The closing slash makes the prefix match whole directory names: "/opt/res" must not accept
  // "/opt/res-old/a.html".
  if (prefix.back() != '/') prefix += '/';
  const std::size_t queryStart = address.find('?');
  // Without a '?', queryStart is npos and the length stays huge, which substr cuts to the end of
  // the address.
  const std::string path = address.substr(kScheme.size(), queryStart - std::min(queryStart, kScheme.size()));
  const std::string query = queryStart == std::string::npos ? std::string() : address.substr(queryStart);
  auto plain = [](const std::string& text, const char* alsoAllowed) {
    return std::all_of(text.begin(), text.end(), [alsoAllowed](unsigned char c) {
      return std::isalnum(c) || c == '.' || c == '_' || c == '-' || std::strchr(alsoAllowed, c);
    });
  };
  if (!plain(query, "?=&")) return std::nullopt;
  // The path as the game writes it (percent-encoded), or as it stands on disk.
  const std::optional<std::string> decoded = PercentDecode(path);
  // The decoded spelling is tried first; a path that fails to decode leaves a null entry, which
  // the loop skips.
  for (const std::string* spelling : {decoded ? &*decoded : nullptr, &path}) {
    if (!spelling || spelling->compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = spelling->substr(prefix.size());
    // '%' is not among the plain characters, so a remainder that still holds an escape is refused,
    // as is the bare root directory.
    if (rest.empty() || rest.find("..") != std::string::npos || !plain(rest, "/")) continue;
    return rest + query;
  }
  return std::nullopt;
}

bool Application::IsOpenableURL(const std::string& address) {
  const auto colon = address.find(':');
  // Refuses an empty scheme (":x") and an empty remainder ("mailto:").
  if (colon == std::string::npos || colon == 0 || colon + 1 >= address.size()) return false;
  std::string scheme = address.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Decided before the check for spaces below, because the resource root itself may contain spaces
  // when the path is written raw.
  if (scheme == "file") return ShippedResourcePath(address).has_value();
  static const char* const kSchemes[] = {"http", "https", "mailto", "itms-apps", "market"};
  if (std::none_of(std::begin(kSchemes), std::end(kSchemes), [&](const char* s) { return scheme == s; }))
    return false;
  // Spaces and control characters have no place in an address handed on.
  return std::none_of(address.begin(), address.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

bool Application::OpenURL(const std::string& address) {
  if (!IsOpenableURL(address)) {
    // The refused text is cut to 200 bytes and its control characters are replaced, so it cannot
    // break up the log line.
    std::string shown = address.substr(0, 200);
    for (char& c : shown)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    Log::Error("Application: not opening \"" + shown + "\": not an address the system may open.");
    return false;
  }
  // An installed opener replaces xdg-open but still receives only addresses that passed the check
  // above.
  if (State().opener) return State().opener(address);
  return SpawnXdgOpen(address);
}
void Application::ReapFinishedOpeners() {
#ifndef __EMSCRIPTEN__
  auto& openers = Context::Root().application.openers;
  openers.erase(std::remove_if(openers.begin(), openers.end(),
                               [](int pid) {
                                 int status = 0;
                                 const pid_t ended = waitpid(pid, &status, WNOHANG);
                                 // With WNOHANG, waitpid gives 0 for a child still running, which
                                 // stays listed. An error other than EINTR, such as no such child,
                                 // drops the entry, since waiting again would never succeed.
                                 return ended == pid || (ended < 0 && errno != EINTR);
                               }),
                openers.end());
#endif
}
void Application::SetUrlOpener(UrlOpener opener) {
  State().opener = std::move(opener);
}

void Application::FlushStorage() {
  if (State().storageFlusher) State().storageFlusher();
}
void Application::SetStorageFlusher(std::function<void()> flusher) {
  State().storageFlusher = std::move(flusher);
}

bool Application::SetClipboardText(const std::string& text) {
  // Short-circuits to false when no writer is installed, as calling an empty std::function would
  // throw.
  return State().clipboardWriter && State().clipboardWriter(text);
}
void Application::SetClipboardWriter(ClipboardWriter writer) {
  State().clipboardWriter = std::move(writer);
}

void Application::Quit() {
  // A suppressed request leaves the quit flag untouched, so lifting the suppression later does not
  // make it take effect.
  if (State().quitSuppressed) {
    ++State().suppressedQuits;
    return;
  }
  State().quit = true;
}
bool Application::isQuitRequested() {
  return State().quit;
}
void Application::SetQuitSuppressed(bool suppressed) {
  State().quitSuppressed = suppressed;
}
int Application::suppressedQuitCount() {
  return State().suppressedQuits;
}
void Application::Fail(const std::string& reason) {
  // Later failures are often consequences of the first, so its reason is kept until ResetFailure.
  if (State().failed) return;
  State().failed = true;
  State().failureReason = reason;
}
bool Application::hasFailed() {
  return State().failed;
}
const std::string& Application::failureReason() {
  return State().failureReason;
}
void Application::ResetFailure() {
  State().failed = false;
  State().failureReason.clear();
}
// Lifts the suppression and zeroes its count as well as clearing the request.
void Application::ResetQuit() {
  State().quit = false;
  State().quitSuppressed = false;
  State().suppressedQuits = 0;
}
bool Application::isPaused() {
  return State().paused;
}
void Application::SetPaused(bool paused, std::optional<std::chrono::system_clock::time_point> since) {
  ApplicationState& state = State();
  // Must compare with the old state before it is overwritten: only the change from running to
  // paused sets the start, which then survives resuming.
  if (paused && !state.paused) state.pauseStart = since ? *since : WallClockNow();
  state.paused = paused;
}
std::chrono::system_clock::time_point Application::pauseStartTime() {
  return State().pauseStart;
}

std::chrono::system_clock::time_point Application::WallClockNow() {
  return State().wallClock ? State().wallClock() : std::chrono::system_clock::now();
}
void Application::SetWallClock(WallClock clock) {
  State().wallClock = std::move(clock);
}

}  // namespace Engine
