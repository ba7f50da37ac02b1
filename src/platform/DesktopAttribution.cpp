/*
 * Turns each attribution call into a small JSON object and passes it to Record, which stamps it,
 * logs it and appends it to the event queue. Start comes first in a run: it reads the stored
 * device identifier, or makes and stores a new one, and GetAdId has nothing to give until then.
 * The tracking calls do not check that Start has run; their records carry no device identifier,
 * which appears only in the start record.
 */
#include "platform/DesktopAttribution.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>
#include <utility>

#include "engine/Log.h"
#include "engine/StorageFile.h"
#include "platform/EventQueue.h"

namespace Lexigrove::Platform {
namespace {

std::int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::string NewUuidV4() {
  std::random_device device;
  std::uniform_int_distribution<unsigned> byte(0, 255);
  unsigned char bytes[16];
  for (unsigned char& b : bytes) b = static_cast<unsigned char>(byte(device));
  // The high digit is forced and the low one stays random: 0xE7 becomes 0x47 here, and 0xA7 by the
  // next line's masks. These are the digits that IsUuidV4 checks at text positions 14 and 19.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  // 32 hex digits, 4 hyphens and the terminating zero.
  char text[37];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return text;
}

// Upper-case digits are refused, as NewUuidV4 writes only lower case.
bool IsUuidV4(const std::string& text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
      return false;
    }
  }
  return text[14] == '4' && (text[19] == '8' || text[19] == '9' || text[19] == 'a' || text[19] == 'b');
}

DesktopAttribution::DesktopAttribution(std::string storageDir, EventQueue* events)
    : storageDir_(std::move(storageDir)), events_(events) {}

void DesktopAttribution::Record(const std::string& name, const nlohmann::ordered_json& fields) {
  nlohmann::ordered_json line;
  line["time"] = NowSeconds();
  line["source"] = "attribution";
  line["name"] = name;
  // Fields share one level with the keys above, so a field named time, source or name would
  // overwrite that key.
  for (const auto& [key, value] : fields.items()) line[key] = value;
  Engine::Log::Info("attribution: " + name + " " + fields.dump());
  // Without a queue the record reaches only the log.
  if (events_) events_->AppendEvent(std::move(line));
}

void DesktopAttribution::Start(const AttributionConfig& config) {
  // A repeated call is ignored, its config included, so a run has one start record.
  if (started_) return;
  started_ = true;
  const std::string path = Engine::StorageFile::Join(storageDir_, kDeviceIdFileName);
  const Engine::StorageFile::ReadResult read = Engine::StorageFile::Read(path, 256);
  // The stored line break must go, or the 36-character check would fail.
  std::string id = read.text;
  while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
  // An empty or altered file can read as Ok, yet fails the UUID check and is replaced too.
  if (read.status != Engine::StorageFile::ReadStatus::Ok || !IsUuidV4(id)) {
    if (read.status != Engine::StorageFile::ReadStatus::Missing) {
      Engine::Log::Info("attribution: the device identifier file " + path +
                        " could not be read; it is kept aside and a new identifier is made");
      Engine::StorageFile::SetAside(path);
    }
    id = NewUuidV4();
    // If the write fails, the new identifier still serves this run.
    if (!Engine::StorageFile::WriteAtomically(path, id + "\n"))
      Engine::Log::Error("attribution: could not write the device identifier file " + path);
  }
  deviceId_ = id;
  nlohmann::ordered_json fields;
  fields["appToken"] = config.appToken;
  fields["environment"] = config.environment;
  fields["logLevel"] = config.logLevel;
  fields["deviceId"] = id;
  Record("start", fields);
}

void DesktopAttribution::TrackEvent(const std::string& eventToken) {
  nlohmann::ordered_json fields;
  fields["token"] = eventToken;
  Record("event", fields);
}

void DesktopAttribution::TrackAdRevenue(const AdRevenueRecord& record) {
  nlohmann::ordered_json fields;
  // Not "source", which would replace the record's own "attribution" in Record.
  fields["revenueSource"] = record.source;
  // An absent revenue is written as null, which keeps it distinct from 0.
  fields["revenue"] = record.revenue ? nlohmann::ordered_json(*record.revenue) : nlohmann::ordered_json();
  fields["currency"] = record.currency;
  fields["adRevenueNetwork"] = record.adRevenueNetwork;
  fields["adRevenueUnit"] = record.adRevenueUnit;
  fields["adRevenuePlacement"] = record.adRevenuePlacement;
  Record("ad_revenue", fields);
}

void DesktopAttribution::TrackThirdPartySharing(bool enabled) {
  nlohmann::ordered_json fields;
  fields["enabled"] = enabled;
  Record("third_party_sharing", fields);
}

}  // namespace Lexigrove::Platform
