/*
 * Defines the letter and country tables and builds the save paths. The tables hold std::string
 * objects filled during static initialisation, so static initialisers in other source files must
 * not rely on them.
 */
#include "game/core/Constants.h"

#include <filesystem>

#include "engine/Application.h"

namespace Lexigrove::Utils {

const std::array<std::string, 26> Constants::ALPHABET_ARRAY = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                               "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                                               "S", "T", "U", "V", "W", "X", "Y", "Z"};

const std::array<std::string, 28> Constants::GDPR_COUNTRIES_ARRAY = {
    "AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR", "GB", "GR", "HR",
    "HU", "IE", "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK"};

std::string Constants::LOCAL_SAVE_DATA_DIRECTORY_PATH() {
  return (std::filesystem::path(Engine::Application::persistentDataPath()) / "sdata").string();
}

// Repeats the "sdata" component of the directory path above, so the two must change together;
// nothing here creates the directory.
std::string Constants::LOCAL_SAVE_DATA_FILE_PATH() {
  return (std::filesystem::path(Engine::Application::persistentDataPath()) / "sdata" / "state.txt").string();
}

}  // namespace Lexigrove::Utils
