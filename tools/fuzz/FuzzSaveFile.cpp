// The save file: any text either loads as a record or is refused; a loaded
// record written out and read again is the same record.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "game/data/LocalData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (Engine::Log::SetSink([](Engine::LogLevel, const std::string&) {}), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto record = Lexigrove::Data::LocalData::FromJson(text, &error);
  if (!record) return 0;
  const std::string written = record->ToJson();
  const auto again = Lexigrove::Data::LocalData::FromJson(written, &error);
  if (!again || again->ToJson() != written) std::abort();
  return 0;
}
