// The desktop's web views live in a module of their own that the game reads
// only when a window first needs a page.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "platform/DesktopWebView.h"

namespace Lexigrove::Platform {
namespace {

// Checks that creating, pumping and covering the web views maps neither WebKit nor GTK into the
// process, and that a missing module still gives views that log the pages they cannot show. The
// first check reads the kernel's own list of files mapped into this process, which Linux offers as
// text under /proc.
std::string MappedFiles() {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str();
}

TEST(WebViewModuleTest, TheGameDoesNotLoadWebKitUntilAPageIsNeeded) {
  DesktopWebViews views([] { return HostWindowGeometry{}; });
  views.Pump();
  views.SetCovered(true);
  EXPECT_FALSE(views.anyViewShown());
  // Read after the calls above, so a library pulled in by any of them would be listed.
  const std::string maps = MappedFiles();
  EXPECT_EQ(maps.find("libwebkit2gtk"), std::string::npos);
  EXPECT_EQ(maps.find("libgtk-3"), std::string::npos);
  EXPECT_FALSE(DesktopWebViews::ModulePath().empty());
}

TEST(WebViewModuleTest, AMissingModuleLeavesPagesUnshownWithOneLineAndViewsThatLog) {
  Engine::LogCapture log;
  DesktopWebViews views([] { return HostWindowGeometry{}; }, "/nonexistent/liblexigrove_webkit.so");
  views.StartLoading();
  EXPECT_FALSE(views.available());
  auto view = views.Create();
  ASSERT_NE(view, nullptr);
  view->Init({}, {});
  view->LoadURL("https://example.org/terms");
  views.Pump();
  EXPECT_FALSE(views.anyViewShown());
  EXPECT_FALSE(views.CaptureHostWindow("/tmp/never-written.png"));
  // Counted over the whole capture, so loading, creating a view and pumping may write the notice
  // only once between them.
  int notShown = 0;
  for (const auto& line : log.Lines())
    if (line.text.find("web pages are not shown") != std::string::npos) ++notShown;
  EXPECT_EQ(notShown, 1);
  EXPECT_TRUE(log.Contains("not shown: https://example.org/terms"));
}

}  // namespace
}  // namespace Lexigrove::Platform
