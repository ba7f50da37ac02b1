#pragma once
// Where the game reads its data from: the catalogue, the settings, the sprites,
// the web pages (one folder) and the sound effects (its "sounds" folder).
//
// The folder that LEXIGROVE_DATA_DIR names, whatever it holds; else the
// installed folder beside the program (../share/lexigrove from its bin/) when
// it holds a settings.json; else, for a program that runs from the build tree
// it was made in, the build's folders (the checkout's assets and the
// synthesised sounds). A program outside its build tree never reads the
// checkout: without an installed folder it is given that folder anyway, and
// the settings' one-line error names it.
#include <string>

namespace Lexigrove::App {

struct GameDataPaths {
  std::string assets;  // catalogue (jsons/), settings.json, sprites/, web/
  std::string sounds;  // the sound effects
};

struct DataSearch {
  std::string overrideDir;  // LEXIGROVE_DATA_DIR, empty when unset
  std::string executable;   // the running program's absolute path, or empty
  std::string buildDir;     // the build tree the program was made in, or empty
  std::string buildAssets;  // the build tree's data folder (the checkout's assets)
  std::string buildSounds;  // and its synthesised sound effects
};

// The installed data folder, relative to the program's bin/.
inline constexpr const char* kInstalledDataDir = "../share/lexigrove";

GameDataPaths FindGameData(const DataSearch& search);

// The search for this process: its environment, /proc/self/exe and the build
// folders it was compiled with. The browser's page has fixed folders.
DataSearch ThisProgramsDataSearch();
GameDataPaths FindGameData();

}  // namespace Lexigrove::App
