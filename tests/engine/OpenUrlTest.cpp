// Addresses handed to the system's handler: every handler started is reaped
// by the frame loop once it ends, however slow, so none is left defunct.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/FrameLoop.h"
#include "engine/Scene.h"
#include "support/TempDir.h"

namespace {

using Lexigrove::Testing::TempDir;

// The states of this process's children ('S' sleeping, 'Z' defunct, ...).
std::string ChildStates() {
  std::string states;
  const std::string self = std::to_string(getpid());
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream in(entry.path() / "stat");
    std::string line;
    if (!std::getline(in, line)) continue;
    // pid (name) state ppid ...: the name may hold spaces, so read after its ")".
    const auto close = line.rfind(')');
    if (close == std::string::npos || close + 4 > line.size()) continue;
    std::istringstream rest(line.substr(close + 2));
    char state = '?';
    std::string parent;
    rest >> state >> parent;
    if (parent == self) states += state;
  }
  return states;
}

TEST(OpenUrlTest, EverySlowHandlerIsReapedByTheFrameLoopOnceItEnds) {
  TempDir dir;
  const std::string opener = dir.File("xdg-open");
  std::ofstream(opener) << "#!/bin/sh\nsleep 0.3\necho \"$1\" >> '" << dir.File("opened") << "'\n";
  ASSERT_EQ(chmod(opener.c_str(), 0700), 0);
  const char* oldPath = getenv("PATH");
  const std::string previousPath = oldPath ? oldPath : "";
  setenv("PATH", (dir.path() + ":/usr/bin:/bin").c_str(), 1);
  Engine::Application::SetUrlOpener(nullptr);

  for (int i = 1; i <= 4; ++i)
    EXPECT_TRUE(Engine::Application::OpenURL("https://example.com/page" + std::to_string(i)));
  Engine::Scene scene;
  Engine::FrameLoop loop(scene, nullptr);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!ChildStates().empty() && std::chrono::steady_clock::now() < end) {
    loop.Step(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  setenv("PATH", previousPath.c_str(), 1);
  EXPECT_EQ(ChildStates(), "") << "a handler is left defunct ('Z') or still running";
  // Each address reached its handler as one argument (in any order: they run side by side).
  std::istringstream opened(dir.Read("opened"));
  std::vector<std::string> addresses;
  for (std::string line; std::getline(opened, line);) addresses.push_back(line);
  std::sort(addresses.begin(), addresses.end());
  EXPECT_EQ(addresses, (std::vector<std::string>{"https://example.com/page1", "https://example.com/page2",
                                                 "https://example.com/page3", "https://example.com/page4"}));
}

}  // namespace
