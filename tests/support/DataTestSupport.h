/*
 * Each DataTestEnvironment gives a test a private file tree in the system's temporary directory
 * and points the engine's resource root, storage path, legacy root and app identifier into it. The
 * constructor notes the four previous values and the destructor puts them back, so nested
 * environments must end in reverse order. Tests seed and inspect the tree through the path getters
 * and the Write functions, which can replace the small catalogue at any time while the environment
 * lives.
 */
#pragma once
// Shared set-up of the data tests: a temporary directory that holds a small
// catalogue, the app's storage directory and the legacy preferences root, and
// restores every global seam when it goes.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/Application.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "game/data/Clock.h"
#include "game/data/LegacyData.h"

namespace Lexigrove::Testing {

inline const char* const kSmallWords =
    R"({"ANIMALS":["CAT","DOG","HORSE","ICE CREAM"],"FRUIT":["APPLE","PEAR","FIG"],"EMPTY":[]})";
// The raw literals join into one array of three levels; ANIMALS appears twice with different
// sizes, so a category alone does not identify a level.
inline const char* const kSmallLevels =
    R"([{"category":"ANIMALS","rows":4,"cols":5,"words":3},)"
    R"({"category":"FRUIT","rows":6,"cols":6,"words":2,"note":"ignored"},)"
    R"({"category":"ANIMALS","rows":8,"cols":7,"words":4}])";
// The first entry asks for 99 words from a category of three, and the second leaves out both
// counts.
inline const char* const kSmallDailyChallenges =
    R"([{"category":"FRUIT","words":99,"seconds":5},{"category":"ANIMALS"}])";

class DataTestEnvironment {
 public:
  DataTestEnvironment()
      : previousResources_(Engine::Resources::Root()),
        previousStorage_(Engine::Application::persistentDataPath()),
        previousLegacyRoot_(Data::LegacyData::Root()),
        previousIdentifier_(Engine::Application::identifier()) {
    // mkdtemp overwrites the six X's in place, so it needs a writable string, which afterwards
    // holds the real directory name. A throw here leaves the global settings untouched.
    std::string pattern = (std::filesystem::temp_directory_path() / "lexigrove-data-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
    root_ = pattern;
    Engine::Resources::SetRoot((root_ / "assets").string());
    Engine::Application::SetPersistentDataPath((root_ / "storage").string());
    // Only the storage directory is made here; no save file or legacy file exists until a test
    // writes one.
    std::filesystem::create_directories(root_ / "storage");
    Data::LegacyData::SetRoot((root_ / "legacy").string() + "/");
    Engine::Application::SetIdentifier("com.example.lexigrove");
    WriteCatalogue(kSmallWords, kSmallLevels, kSmallDailyChallenges);
  }
  ~DataTestEnvironment() {
    Engine::Resources::SetRoot(previousResources_);
    Engine::Application::SetPersistentDataPath(previousStorage_);
    Data::LegacyData::SetRoot(previousLegacyRoot_);
    Engine::Application::SetIdentifier(previousIdentifier_);
    // The clock and the random script are reset to empty, not to what they held before the
    // environment.
    Data::Clock::SetForTests({});
    Engine::Random::SetScript({});
    std::error_code ec;
    // The error code overload reports a failed removal without throwing, since an exception
    // leaving a destructor would end the program.
    std::filesystem::remove_all(root_, ec);
  }
  DataTestEnvironment(const DataTestEnvironment&) = delete;
  DataTestEnvironment& operator=(const DataTestEnvironment&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path saveDirectory() const { return root_ / "storage" / "sdata"; }
  std::filesystem::path saveFile() const { return saveDirectory() / "state.txt"; }
  std::filesystem::path legacyFile() const {
    return root_ / "legacy" / "com.example.lexigrove" / "shared_prefs" / "Cocos2dxPrefsFile.xml";
  }

  void WriteCatalogue(const std::string& words, const std::string& levels, const std::string& daily) const {
    Write(root_ / "assets" / "jsons" / "words.json", words);
    Write(root_ / "assets" / "jsons" / "levels.json", levels);
    Write(root_ / "assets" / "jsons" / "daily-challenges.json", daily);
  }
  void WriteSaveFile(const std::string& text) const { Write(saveFile(), text); }
  void WriteLegacyFile(const std::string& text) const { Write(legacyFile(), text); }

  static void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the text can be read back as
    // soon as Write returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
  static std::string Read(const std::filesystem::path& path) {
    // A missing file reads as an empty string, the same as an empty one.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::filesystem::path root_;
  std::string previousResources_;
  std::string previousStorage_;
  std::string previousLegacyRoot_;
  std::string previousIdentifier_;
};

}  // namespace Lexigrove::Testing
