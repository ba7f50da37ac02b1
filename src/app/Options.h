#pragma once
// The command line of the program.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Lexigrove::App {

enum class RunMode { Window, Offscreen, Headless };

struct Options {
  RunMode mode = RunMode::Window;
  int windowWidth = 540;
  int windowHeight = 960;
  bool windowSizeGiven = false;
  std::string device;  // device profile name; empty: none
  std::string dataDir;
  std::optional<std::uint64_t> seed;
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::string screenshot;
  int autoplay = 0;              // levels the automatic player plays; 0: off
  int autoplayDaily = 0;         // daily challenges the automatic player wins; 0: off
  long long monkey = 0;          // input events the random player sends; 0: off
  bool offline = false;          // the services make no network requests
  std::string settingsFile;      // the publisher's values from this file instead of the shipped one
  std::string remoteConfigFile;  // remote values from this JSON file instead of the fetch
  std::string simCountry;        // the phone's SIM country for the consent test; empty: none
  std::string networkCountry;    // the phone's network country; empty: none
  bool help = false;
  bool version = false;
};

struct ParseResult {
  Options options;
  std::string error;  // non-empty: the one-line error to print (exit status 2)
};

ParseResult ParseOptions(const std::vector<std::string>& args);
// Empty when the data directory can be used (it exists as a directory or can
// be created); else the one-line reason. Checked before the game starts.
std::string CheckDataDir(const std::string& dataDir);
std::string UsageText();

// Screen sizes and safe-area insets of the devices the game can pretend to be.
struct DeviceProfile {
  std::string name;
  std::string description;
  int width, height;                                 // window size in points
  int insetLeft, insetBottom, insetRight, insetTop;  // safe-area insets in points
};
const std::vector<DeviceProfile>& DeviceProfiles();
const DeviceProfile* FindDeviceProfile(const std::string& name);

}  // namespace Lexigrove::App
