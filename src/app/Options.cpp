/*
 * Turns command-line arguments into an Options value, or into an error message for the first thing
 * that is wrong. ParseOptions walks the arguments once, checking each value as it is read, and
 * settles what depends on several options after the loop, so their order does not matter there.
 * The table of device profiles feeds the help text, the check of --device and the default window
 * size alike. CheckDataDir stands apart because it looks at the disk, which parsing does not.
 */
#include "app/Options.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "engine/Numbers.h"

namespace Lexigrove::App {
namespace {
using Engine::ParseNumber;

// Splits at the first small x, so 540x960 gives 540 and 960 while 540X960 is refused. Both sides
// must lie between 120 and 8192, limits included. A size refused for its range may already have
// been written to w and h, so they mean nothing after false.
bool ParseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w >= 120 && h >= 120 &&
         w <= 8192 && h <= 8192;
}
}  // namespace

// Built on the first call and constant from then on, which is why FindDeviceProfile can hand out
// pointers into it that last for the rest of the run. A profile added here appears in the help and
// in the error for an unknown device without further changes.
const std::vector<DeviceProfile>& DeviceProfiles() {
  static const std::vector<DeviceProfile> profiles{
      {"plain", "a plain 9:16 phone screen", 540, 960, 0, 0, 0, 0},
      {"notch", "a tall phone with a notch and a gesture bar", 540, 1170, 0, 17, 0, 47},
  };
  return profiles;
}

// Names must match exactly, case included; null means there is no such profile.
const DeviceProfile* FindDeviceProfile(const std::string& name) {
  for (const auto& p : DeviceProfiles())
    if (p.name == name) return &p;
  return nullptr;
}

std::string UsageText() {
  std::ostringstream out;
  out << "Usage: lexigrove [options]\n"
         "       lexigrove generate --category C --rows R --cols N --words K [--seed S]\n"
         "       lexigrove generate --level N [--seed S]\n"
         "\n"
         "Options:\n"
         "  --help            show this help and exit\n"
         "  --version         print the version and exit\n"
         "  --window WxH      window size in points (default 540x960)\n"
         "  --device NAME     pretend to be a device:";
  for (const auto& p : DeviceProfiles()) out << " " << p.name;
  out << "\n"
         "  --headless        no window and no sound; draws only for --screenshot\n"
         "  --offscreen       no window; draws every frame offscreen\n"
         "  --data-dir DIR    where the saved game lives\n"
         "  --seed N          seed the random generator (same grids every run)\n"
         "  --frames N        run N frames, then quit\n"
         "  --seconds S       run S seconds of game time, then quit\n"
         "  --screenshot FILE write the last frame to FILE as PNG\n"
         "  --autoplay N      let the automatic player play N levels, then quit\n"
         "  --autoplay-daily N\n"
         "                    let the automatic player win N daily challenges, letting the clock run\n"
         "                    out on two of every three (more time for a video, or start over), then quit\n"
         "  --offline         no network requests (remote values from the cache or the defaults)\n"
         "  --sim-country CC, --network-country CC\n"
         "                    the phone's SIM and network countries for the consent test\n"
         "                    (default: none; then LC_ALL, LC_MESSAGES or LANG decides)\n"
         "  --remote-config FILE\n"
         "                    remote values from a JSON file of key -> integer instead of the fetch\n"
         "  --settings FILE   the publisher's values from FILE instead of the shipped settings.json\n"
         "  --monkey N        a random player sends N input events, then quits (use with --seed)\n"
         "\n"
         "With --headless or --offscreen every frame steps 1/60 s as fast as the machine allows.\n";
  return out.str();
}

// Returns the complaint, or an empty string when there is none. A path that does not exist yet
// passes, and so does an empty one, which means the option was not given.
std::string CheckDataDir(const std::string& dataDir) {
  if (dataDir.empty()) return {};
  std::error_code ec;
  // With the error code argument a failed lookup does not throw. Links are followed, so a link to
  // a directory counts as a directory.
  const auto status = std::filesystem::status(dataDir, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
    return "--data-dir \"" + dataDir + "\" names a file, not a directory";
  return {};
}

// Expects the arguments without the program name, which would be refused as an unknown option.
// Where an option is repeated the last value holds, and a non-empty error means the options are
// only partly filled in.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  // Stops at the first error. It returns a copy of the result, so each call site can return it
  // directly.
  auto fail = [&](const std::string& message) {
    result.error = message;
    return result;
  };
  bool modeGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as it stands, even one that begins with dashes, and moves i past it
    // so that the loop does not read it as an option. At the end of the list it returns false and
    // leaves out alone. The reference a still names the option afterwards, which the country
    // options rely on.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad argument later in the line still produces an error;
      // the same holds for --version.
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless" || a == "--offscreen") {
      const RunMode mode = a == "--headless" ? RunMode::Headless : RunMode::Offscreen;
      // Repeating the same mode is accepted; only two different ones clash. modeGiven is needed
      // because the mode alone does not tell a default from a choice.
      if (modeGiven && o.mode != mode) return fail("--headless and --offscreen cannot be combined");
      o.mode = mode;
      modeGiven = true;
    } else if (a == "--window") {
      if (!value(v) || !ParseSize(v, o.windowWidth, o.windowHeight))
        return fail("--window needs a size such as 540x960");
      o.windowSizeGiven = true;
    } else if (a == "--device") {
      if (!value(v)) return fail("--device needs a profile name");
      if (!FindDeviceProfile(v)) {
        std::string names;
        for (const auto& p : DeviceProfiles()) names += (names.empty() ? "" : ", ") + p.name;
        return fail("unknown device '" + v + "' (known: " + names + ")");
      }
      o.device = v;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a directory");
    } else if (a == "--seed") {
      std::uint64_t seed = 0;
      // Read into a local first, so the option is set only from a number that parsed.
      if (!value(v) || !ParseNumber(v, seed)) return fail("--seed needs a whole number");
      o.seed = seed;
    } else if (a == "--frames") {
      long long frames = 0;
      if (!value(v) || !ParseNumber(v, frames) || frames < 1)
        return fail("--frames needs a positive whole number");
      o.frames = frames;
    } else if (a == "--seconds") {
      double seconds = 0;
      // The finite test is needed besides the comparison: NaN is not less than or equal to 0 and
      // would slip through, and infinity would never run out.
      if (!value(v) || !ParseNumber(v, seconds) || !std::isfinite(seconds) || seconds <= 0)
        return fail("--seconds needs a positive number");
      o.seconds = seconds;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot) || o.screenshot.empty()) return fail("--screenshot needs a file name");
    } else if (a == "--autoplay") {
      if (!value(v) || !ParseNumber(v, o.autoplay) || o.autoplay < 1)
        return fail("--autoplay needs a positive number of levels");
    } else if (a == "--autoplay-daily") {
      if (!value(v) || !ParseNumber(v, o.autoplayDaily) || o.autoplayDaily < 1)
        return fail("--autoplay-daily needs a positive number of daily challenges");
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--sim-country" || a == "--network-country") {
      // Two letters, as a phone's telephony service reports them ("de").
      if (!value(v) || v.size() != 2 || !std::isalpha(static_cast<unsigned char>(v[0])) ||
          !std::isalpha(static_cast<unsigned char>(v[1])))
        return fail(a + " needs a two-letter country code such as de");
      (a == "--sim-country" ? o.simCountry : o.networkCountry) = v;
    } else if (a == "--remote-config") {
      if (!value(o.remoteConfigFile) || o.remoteConfigFile.empty())
        return fail("--remote-config needs a file name");
    } else if (a == "--settings") {
      if (!value(o.settingsFile) || o.settingsFile.empty()) return fail("--settings needs a file name");
    } else if (a == "--monkey") {
      if (!value(v) || !ParseNumber(v, o.monkey) || o.monkey < 1)
        return fail("--monkey needs a positive number of events");
    } else {
      return fail("unknown option '" + a + "' (see --help)");
    }
  }
  // Checked after the loop so that the clash is found in either order. The two autoplay options
  // may be given together.
  if ((o.autoplay > 0 || o.autoplayDaily > 0) && o.monkey > 0)
    return fail("--autoplay and --autoplay-daily cannot be combined with --monkey");
  // A size given with --window wins wherever it stands: --device notch alone gives 540 by 1170,
  // but with --window 600x800 the window stays 600 by 800. The lookup cannot fail here, since the
  // name was checked when it was read.
  if (!o.device.empty() && !o.windowSizeGiven) {
    const DeviceProfile* p = FindDeviceProfile(o.device);
    o.windowWidth = p->width;
    o.windowHeight = p->height;
  }
  return result;
}

}  // namespace Lexigrove::App
