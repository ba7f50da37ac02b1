#pragma once
// Shared pieces of the platform client tests: a temporary storage directory,
// a real HTTP server on 127.0.0.1 with an ephemeral port, and a pump of the
// main-thread queue that lets completions say whether they ran inside it.
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/MainThread.h"
#include "support/TempDir.h"

namespace Lexigrove::Testing {

inline bool FileExists(const std::string& path) {
  return std::filesystem::exists(path);
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A real HTTP server on the loopback address. Routes are set up before it
// listens; it stops (and its threads end) when destroyed.
class LocalServer {
 public:
  explicit LocalServer(const std::function<void(httplib::Server&)>& routes) {
    routes(server_);
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
      ADD_FAILURE() << "the test server could not bind a port";
      return;
    }
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() only reaches a server that has started listening.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalServer() { Stop(); }
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  int port() const { return port_; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // After this the port refuses connections.
  void Stop() {
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// Runs the main-thread queue on the calling (test) thread.
class MainThreadPump {
 public:
  // True while RunPending runs on this thread: what a completion must see.
  static bool InsideRunPending() { return inside(); }

  static void RunOnce() {
    inside() = true;
    Engine::MainThread::RunPending();
    inside() = false;
  }
  // Runs the queue until done() holds; false when the time ran out first.
  static bool RunUntil(const std::function<bool()>& done,
                       std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      RunOnce();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

 private:
  static bool& inside() {
    thread_local bool flag = false;
    return flag;
  }
};

// Starts a request through `start(done)` and waits for its completion, which
// must come later, exactly once, from the main-thread queue of the test thread.
inline void AwaitCompletion(const std::function<void(std::function<void()>)>& start) {
  int calls = 0;
  bool ranInsidePump = true;
  start([&] {
    ++calls;
    ranInsidePump = ranInsidePump && MainThreadPump::InsideRunPending();
  });
  EXPECT_EQ(calls, 0) << "the completion ran inside the request";
  ASSERT_TRUE(MainThreadPump::RunUntil([&] { return calls > 0; })) << "the completion never came";
  MainThreadPump::RunOnce();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(ranInsidePump) << "the completion ran outside the main thread's queue";
}

}  // namespace Lexigrove::Testing
