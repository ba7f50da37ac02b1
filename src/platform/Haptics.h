#pragma once
// Haptic feedback of the platform layer. The game asks for one kind of
// feedback only: the short selection tick that phones give when a picker moves
// to the next value. A phone build installs a client that reaches the
// device's haptics library; the desktop has no hardware, so its client counts
// the requests and does nothing else. Tests install their own counting client
// and read it.
namespace Lexigrove::Platform {

class HapticsClient {
 public:
  virtual ~HapticsClient() = default;
  // One selection tick, with no fall-back to a plain vibration and no
  // game-controller rumble. Has no effect on a device without haptics.
  virtual void SelectionFeedback() = 0;
};

// The desktop client: no hardware, so a request is only counted.
class CountingHaptics : public HapticsClient {
 public:
  void SelectionFeedback() override { ++selectionRequests_; }
  int selectionRequests() const { return selectionRequests_; }
  void Reset() { selectionRequests_ = 0; }

 private:
  int selectionRequests_ = 0;
};

class Haptics {
 public:
  Haptics() = delete;
  // The client in use: the one installed by Set, or the desktop client.
  static HapticsClient& Get();
  // Installs a client (not owned; it must outlive its use). nullptr restores
  // the desktop client.
  static void Set(HapticsClient* client);
  // The built-in desktop client, whose count covers every request of this
  // game's clients (Platform::Clients) made while no other client was installed.
  static CountingHaptics& Desktop();
};

// Installs a client for the lifetime of a scope and restores the previous one.
class ScopedHapticsClient {
 public:
  explicit ScopedHapticsClient(HapticsClient& client);
  ~ScopedHapticsClient();
  ScopedHapticsClient(const ScopedHapticsClient&) = delete;
  ScopedHapticsClient& operator=(const ScopedHapticsClient&) = delete;

 private:
  HapticsClient* previous_;
};

}  // namespace Lexigrove::Platform
