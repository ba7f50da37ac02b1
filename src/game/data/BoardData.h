#pragma once
#include <string>

namespace Lexigrove::Data {

// The parameters of one puzzle. Levels take category, rows, cols and wordCount
// from the level table; a daily challenge is 10 x 10 and gets wordCount and
// seconds written in when it starts.
struct BoardData {
  std::string category;
  int rows = 0;
  int cols = 0;
  int wordCount = 0;
  int seconds = 0;  // base time of a timed puzzle; 0 for levels
};

}  // namespace Lexigrove::Data
