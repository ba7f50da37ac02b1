#include "platform/DesktopWebView.h"

#include <unistd.h>

#include <array>
#include <filesystem>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/RuntimeLibrary.h"

namespace Lexigrove::Platform {
namespace {

constexpr const char* kModuleName = "liblexigrove_webkit.so";
// Where an installed tree keeps the module, relative to the program's folder.
constexpr const char* kInstalledModuleDir = "../lib/lexigrove/";

bool IsReadable(const std::string& path) {
  return !path.empty() && access(path.c_str(), R_OK) == 0;
}

}  // namespace

std::string DesktopWebViews::ModulePath() {
  // The module is code: only the installed tree's library folder
  // (../lib/lexigrove from the program's bin/), the program's own folder (the
  // build's output) or, for a program inside the build tree, the build's
  // module are trusted; never the working directory, a search path, the data
  // folder's override, or a build folder named in an installed program.
  std::array<char, 4096> self{};
  const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
  if (length <= 0) return {};
  const std::string program(self.data(), static_cast<std::size_t>(length));
  const std::string folder = program.substr(0, program.find_last_of('/') + 1);
  for (const std::string& candidate : {folder + kInstalledModuleDir + kModuleName, folder + kModuleName})
    if (IsReadable(candidate)) return candidate;
#if defined(LEXIGROVE_WEBKIT_MODULE) && defined(LEXIGROVE_BUILD_DIR)
  // The program's path has its links resolved; so must the build folder's.
  std::error_code ec;
  const std::string build = std::filesystem::weakly_canonical(LEXIGROVE_BUILD_DIR, ec).string() + "/";
  if (program.compare(0, build.size(), build) == 0) return LEXIGROVE_WEBKIT_MODULE;
#endif
  return {};
}

DesktopWebViews::DesktopWebViews(std::function<HostWindowGeometry()> hostWindow, std::string modulePath)
    : hostWindow_(std::move(hostWindow)), modulePath_(std::move(modulePath)) {}

DesktopWebViews::~DesktopWebViews() {
  // The loader writes to members of this object, so it must end before they are destroyed.
  if (loader_.joinable()) loader_.join();
  // The views go with their provider; the module stays loaded, as GTK can
  // never be closed again in a process.
  views_.reset();
}

void DesktopWebViews::BeginLoading() const {
  if (loadStarted_) return;
  loadStarted_ = true;
  loader_ = std::thread([this] {
    if (modulePath_.empty()) {
      loadError_ = "no " + std::string(kModuleName);
      return;
    }
    Engine::RuntimeLibrary module(modulePath_);
    if (!module.Find(CREATE_WEBKIT_VIEWS_SYMBOL, create_)) loadError_ = module.error();
  });
}

WebKitViews* DesktopWebViews::Open() const {
  if (opened_) return views_.get();
  opened_ = true;
  BeginLoading();
  if (loader_.joinable()) loader_.join();
  if (!create_) {
    Engine::Log::Info("WebView: web pages are not shown: " + loadError_);
    return nullptr;
  }
  WebKitHost host;
  host.hostWindow = hostWindow_;
  host.log = [](bool isError, const std::string& line) {
    if (isError) {
      Engine::Log::Error(line);
    } else {
      Engine::Log::Info(line);
    }
  };
  host.decideNavigation = DecideNavigation;
  host.openInBrowser = [](const std::string& address) { Engine::Application::OpenURL(address); };
  views_.reset(create_(host));
  if (views_) views_->SetCovered(covered_);
  return views_.get();
}

bool DesktopWebViews::available() const {
  const WebKitViews* views = Open();
  return views && views->available();
}

std::unique_ptr<WebViewClient> DesktopWebViews::Create() {
  WebKitViews* views = Open();
  if (views && views->available()) return views->Create();
  return UnavailableWebViews().Create();
}

void DesktopWebViews::Pump() {
  // Uses views_ directly, so pumping each frame never triggers or waits for loading.
  if (views_) views_->Pump();
}

void DesktopWebViews::SetCovered(bool covered) {
  covered_ = covered;
  if (views_) views_->SetCovered(covered);
}

bool DesktopWebViews::anyViewShown() const {
  return views_ && views_->anyViewShown();
}

bool DesktopWebViews::CaptureHostWindow(const std::string& path) {
  return views_ && views_->CaptureHostWindow(path);
}

}  // namespace Lexigrove::Platform
