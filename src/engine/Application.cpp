#include "engine/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

extern char** environ;

namespace Engine {
namespace {
struct AppState {
  std::string persistentDataPath = ".";
  std::string version = "0.0.0";
  std::string identifier = "com.lexigrove.game";
  std::string platform;
  int targetFrameRate = 60;
  Application::UrlOpener opener;
  bool quit = false;
  bool paused = false;
};
AppState& State() {
  static AppState state;
  return state;
}

bool SpawnXdgOpen(const std::string& address) {
  // Arguments travel as a vector: the address can never be read as a command.
  std::vector<char*> argv{const_cast<char*>("xdg-open"), const_cast<char*>(address.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) return false;
  // xdg-open returns quickly after handing the address to the desktop; reap it
  // without blocking the frame loop for long.
  int status = 0;
  waitpid(pid, &status, WNOHANG);
  return true;
}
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

bool Application::OpenURL(const std::string& address) {
  if (address.empty()) return false;
  if (State().opener) return State().opener(address);
  return SpawnXdgOpen(address);
}
void Application::SetUrlOpener(UrlOpener opener) {
  State().opener = std::move(opener);
}

void Application::Quit() {
  State().quit = true;
}
bool Application::isQuitRequested() {
  return State().quit;
}
void Application::ResetQuit() {
  State().quit = false;
}
bool Application::isPaused() {
  return State().paused;
}
void Application::SetPaused(bool paused) {
  State().paused = paused;
}

}  // namespace Engine
