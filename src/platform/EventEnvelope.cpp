/*
 * Keeps the app instance's identity and counters in a small JSON file and copies them into each
 * event line given to Stamp. The constructor restores or replaces that state, then writes it back
 * with the new session and a higher reservation before it hands out a number. Stamp writes the
 * file again only when the reservation is used up.
 */
#include "platform/EventEnvelope.h"

#include "engine/Log.h"
#include "engine/StorageFile.h"
#include "platform/DesktopAttribution.h"

namespace Lexigrove::Platform {
namespace {

constexpr std::size_t kMaxFileBytes = 4096;

}  // namespace

EventEnvelope::EventEnvelope(const std::string& storageDir, std::string appVersion, std::string platform)
    : path_(Engine::StorageFile::Join(storageDir, kFileName)),
      appVersion_(std::move(appVersion)),
      platform_(std::move(platform)) {
  const Engine::StorageFile::ReadResult read = Engine::StorageFile::Read(path_, kMaxFileBytes);
  bool usable = false;
  if (read.status == Engine::StorageFile::ReadStatus::Ok) {
    const auto parsed = nlohmann::json::parse(read.text, nullptr, false);
    // Text that does not parse gives a discarded value, which is no object, and an absent key
    // gives null. Both fail here, as do negative or fractional counters, so the typed reads below
    // cannot throw.
    if (parsed.is_object() && parsed.value("instanceId", nlohmann::json()).is_string() &&
        IsUuidV4(parsed["instanceId"].get<std::string>()) &&
        parsed.value("session", nlohmann::json()).is_number_unsigned() &&
        parsed.value("eventNumberReserved", nlohmann::json()).is_number_unsigned()) {
      instanceId_ = parsed["instanceId"].get<std::string>();
      session_ = parsed["session"].get<std::uint64_t>();
      // Every number below the last reservation may have been used before.
      nextEventNumber_ = parsed["eventNumberReserved"].get<std::uint64_t>();
      if (nextEventNumber_ == 0) nextEventNumber_ = 1;
      usable = true;
    }
  }
  if (!usable) {
    // A missing file is just a first start, so there is nothing to log or set aside.
    if (read.status != Engine::StorageFile::ReadStatus::Missing) {
      Engine::Log::Info("analytics: the instance file " + path_ +
                        " could not be read; it is kept aside and a new instance is made");
      Engine::StorageFile::SetAside(path_);
    }
    instanceId_ = NewUuidV4();
    session_ = 0;
    nextEventNumber_ = 1;
  }
  ++session_;
  // A new instance starts at 1 and stores 1001, so 1 to 1000 may be used; the next start continues
  // at 1001.
  reservedUpTo_ = nextEventNumber_ + RESERVED_BLOCK;
  if (!WriteFile()) Engine::Log::Error("analytics: could not write the instance file " + path_);
}

// Takes no lock itself: Stamp calls it with mutex_ already held.
bool EventEnvelope::WriteFile() {
  nlohmann::ordered_json file;
  file["instanceId"] = instanceId_;
  file["session"] = session_;
  file["eventNumberReserved"] = reservedUpTo_;
  return Engine::StorageFile::WriteAtomically(path_, file.dump() + "\n");
}

void EventEnvelope::SetContextProvider(std::function<nlohmann::ordered_json()> provider) {
  std::lock_guard lock(mutex_);
  provider_ = std::move(provider);
}

void EventEnvelope::Stamp(nlohmann::ordered_json& line) {
  std::lock_guard lock(mutex_);
  if (nextEventNumber_ >= reservedUpTo_) {
    reservedUpTo_ = nextEventNumber_ + RESERVED_BLOCK;
    // The event still goes out; only a crash before the next good write
    // could hand these numbers out again.
    if (!WriteFile()) Engine::Log::Error("analytics: could not write the instance file " + path_);
  }
  line["instanceId"] = instanceId_;
  line["appVersion"] = appVersion_;
  line["platform"] = platform_;
  line["session"] = session_;
  line["eventNumber"] = nextEventNumber_++;
  if (provider_) {
    // Runs under mutex_, which is not recursive, so the provider must not call Stamp or
    // SetContextProvider on this object.
    nlohmann::ordered_json puzzle = provider_();
    if (puzzle.is_object()) line["puzzle"] = std::move(puzzle);
  }
}

}  // namespace Lexigrove::Platform
