/*
 * Splits the search for the data folders in two: one function gathers the environment, the process
 * path and the compile-time folders into a DataSearch, and the other chooses from that struct,
 * touching the disk only to look for settings.json and to make an override absolute.
 */
#include "app/DataLocation.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>

namespace Lexigrove::App {
namespace {

namespace fs = std::filesystem;

bool HoldsSettings(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / "settings.json", ec);
}

GameDataPaths InFolder(const fs::path& dir) {
  return {dir.string(), (dir / "sounds").string()};
}

// True when path lies inside dir (both absolute and normal).
bool IsInside(const fs::path& path, const fs::path& dir) {
  const fs::path rel = path.lexically_relative(dir);
  // For dir /b, /b/bin/app gives bin/app and is inside; /bc/app gives ../bc/app and is not, though
  // the text /b starts both.
  return !rel.empty() && *rel.begin() != "..";
}

#if !defined(__EMSCRIPTEN__)
std::string ExecutablePath() {
  std::array<char, 4096> self{};
  const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
  // readlink adds no terminator, so the length bounds the string; a failure (-1) gives an empty
  // path, which skips the installed folder.
  return length > 0 ? std::string(self.data(), static_cast<std::size_t>(length)) : std::string();
}
#endif

}  // namespace

GameDataPaths FindGameData(const DataSearch& search) {
  if (!search.overrideDir.empty()) {
    std::error_code ec;
    const fs::path dir = fs::absolute(search.overrideDir, ec);
    return InFolder((ec ? fs::path(search.overrideDir) : dir).lexically_normal());
  }
  if (!search.executable.empty()) {
    const fs::path program = fs::path(search.executable).lexically_normal();
    // /opt/g/bin/app leads to /opt/g/share/lexigrove.
    const fs::path installed = (program.parent_path() / kInstalledDataDir).lexically_normal();
    const bool fromBuild =
        !search.buildDir.empty() && IsInside(program, fs::path(search.buildDir).lexically_normal());
    if (HoldsSettings(installed) || !fromBuild) return InFolder(installed);
  }
  return {search.buildAssets, search.buildSounds};
}

DataSearch ThisProgramsDataSearch() {
  DataSearch search;
#if !defined(__EMSCRIPTEN__)
  if (const char* dir = std::getenv("LEXIGROVE_DATA_DIR")) search.overrideDir = dir;
  search.executable = ExecutablePath();
#endif
#ifdef LEXIGROVE_BUILD_DIR
  // The program's path has its links resolved; so must the build folder's.
  std::error_code ec;
  // On an error this is empty, and the program then counts as outside its build tree.
  search.buildDir = fs::weakly_canonical(LEXIGROVE_BUILD_DIR, ec).string();
#endif
  search.buildAssets = LEXIGROVE_ASSETS_DIR;
  search.buildSounds = LEXIGROVE_SOUNDS_DIR;
  return search;
}

GameDataPaths FindGameData() {
  return FindGameData(ThisProgramsDataSearch());
}

}  // namespace Lexigrove::App
