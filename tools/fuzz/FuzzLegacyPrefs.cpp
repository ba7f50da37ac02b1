// The previous version's preferences: any file either imports or is refused
// with a log line, never a crash.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "game/data/LegacyData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (Engine::Log::SetSink([](Engine::LogLevel, const std::string&) {}), true);
  (void)quiet;
  static const std::string path = "/tmp/lexigrove-fuzz-prefs-" + std::to_string(::getpid()) + ".xml";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  (void)Lexigrove::Data::LegacyData::Read(path);
  std::remove(path.c_str());
  return 0;
}
