#pragma once
// What every queued event carries besides its own fields, so that the
// publisher's store can count players and tell a batch sent twice from two
// real events: the app-instance identifier (a random id kept in its own file
// in the app's storage, separate from the attribution device id), the app's
// version and platform, the session number (one more at every start) and an
// event number that never repeats for the instance, across starts and crashes.
// Event numbers are taken from blocks reserved in the file ahead of use, so a
// crash leaves a gap, never a number used twice. While a puzzle is on screen,
// the context provider adds what is being played.
#include <cstdint>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace Lexigrove::Platform {

class EventEnvelope {
 public:
  static inline const std::string kFileName = "analytics-instance.json";
  // Event numbers reserved with one write of the file.
  static constexpr std::uint64_t RESERVED_BLOCK = 1000;

  // Reads the instance file (or makes a new instance) and starts a session.
  EventEnvelope(const std::string& storageDir, std::string appVersion, std::string platform);

  // Adds the envelope's fields after the event's own, in a fixed order:
  // instanceId, appVersion, platform, session, eventNumber, then "puzzle"
  // when the context provider gives an object.
  void Stamp(nlohmann::ordered_json& line);
  // Called at every stamp; an object it returns is added as "puzzle".
  void SetContextProvider(std::function<nlohmann::ordered_json()> provider);

  const std::string& instanceId() const { return instanceId_; }
  std::uint64_t session() const { return session_; }

 private:
  bool WriteFile();

  std::string path_;
  std::string appVersion_;
  std::string platform_;
  std::string instanceId_;
  std::uint64_t session_ = 0;
  std::uint64_t nextEventNumber_ = 1;
  std::uint64_t reservedUpTo_ = 0;  // numbers below it may be used
  std::function<nlohmann::ordered_json()> provider_;
  std::mutex mutex_;
};

}  // namespace Lexigrove::Platform
