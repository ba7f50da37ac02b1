// Writes the game's sound effects as WAV files into the directory given on the
// command line, together with a manifest "sounds.txt" of each file and its
// length in milliseconds. The same list is printed.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "Synth.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: lexigrove_sfxgen <output-directory>\n";
    return 2;
  }
  const std::filesystem::path directory = argv[1];
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) {
    std::cerr << "lexigrove_sfxgen: cannot create " << directory << ": " << error.message() << "\n";
    return 1;
  }

  std::string manifest;
  for (const Lexigrove::Sfx::Effect& effect : Lexigrove::Sfx::MakeAllEffects()) {
    const std::filesystem::path file = directory / effect.FileName();
    if (!Lexigrove::Sfx::WriteWav(file, effect.samples)) {
      std::cerr << "lexigrove_sfxgen: cannot write " << file << "\n";
      return 1;
    }
    manifest += effect.FileName() + " " + std::to_string(effect.LengthMs()) + "\n";
  }

  const std::filesystem::path manifestPath = directory / "sounds.txt";
  std::ofstream out(manifestPath, std::ios::trunc);
  out << manifest;
  out.close();
  if (!out) {
    std::cerr << "lexigrove_sfxgen: cannot write " << manifestPath << "\n";
    return 1;
  }
  std::cout << manifest;
  return 0;
}
