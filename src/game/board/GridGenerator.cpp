#include "game/board/GridGenerator.h"

#include <algorithm>

#include "engine/Random.h"
#include "game/board/GridWordStartCoordinate.h"

namespace Lexigrove::GameScreen {
namespace {

using Utils::Constants;

// Removes entry index, keeping the order of the others, and returns it.
template <class T>
T TakeAt(std::vector<T>& list, int index) {
  T taken = std::move(list[static_cast<std::size_t>(index)]);
  list.erase(list.begin() + index);
  return taken;
}

// First and last start of a line of `length` cells along one axis with the
// given step, on an axis whose last index is `maxIndex`.
void StartRange(int step, int length, int maxIndex, int& first, int& last) {
  first = step < 0 ? length - 1 : 0;
  last = step > 0 ? maxIndex - (length - 1) : maxIndex;
}

}  // namespace

GridGenerator::Step GridGenerator::StepOf(Direction direction) {
  switch (direction) {
    case Direction::UP:
      return {0, -1};
    case Direction::UP_LEFT:
      return {-1, -1};
    case Direction::UP_RIGHT:
      return {1, -1};
    case Direction::DOWN:
      return {0, 1};
    case Direction::DOWN_LEFT:
      return {-1, 1};
    case Direction::DOWN_RIGHT:
      return {1, 1};
    case Direction::LEFT:
      return {-1, 0};
    case Direction::RIGHT:
      return {1, 0};
    case Direction::NONE:
      break;
  }
  return {0, 0};
}

const std::vector<GridGenerator::Direction>& GridGenerator::PlacementDirections() {
  static const std::vector<Direction> directions = {
      Direction::UP,        Direction::UP_LEFT,    Direction::UP_RIGHT, Direction::DOWN,
      Direction::DOWN_LEFT, Direction::DOWN_RIGHT, Direction::LEFT,     Direction::RIGHT};
  return directions;
}

std::string GridGenerator::RemoveSpaces(const std::string& word) {
  std::string result;
  result.reserve(word.size());
  for (char c : word)
    if (c != ' ') result.push_back(c);
  return result;
}

std::vector<std::string> GridGenerator::SplitCharacters(const std::string& word) {
  std::vector<std::string> characters;
  for (char c : word) {
    const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    if (continuation && !characters.empty())
      characters.back().push_back(c);
    else
      characters.emplace_back(1, c);
  }
  return characters;
}

RawMap GridGenerator::BuildRawMap(int totalCols, int totalRows, std::vector<std::string> wordList,
                                  int numOfWordsToAdd, GridWordSink* sink) {
  totalCols = std::max(totalCols, 0);
  totalRows = std::max(totalRows, 0);
  const int maxRow = totalRows - 1;
  const int maxCol = totalCols - 1;
  const int maxWordLength = std::min(totalRows, totalCols);
  const std::string& empty = Constants::GRID_EMPTY_CHARACTER;

  RawMap map(static_cast<std::size_t>(totalRows),
             std::vector<std::string>(static_cast<std::size_t>(totalCols), empty));
  auto cell = [&map](int col, int row) -> std::string& {
    return map[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
  };

  int placed = 0;
  std::vector<GridWordStartCoordinate> candidates;
  while (placed < numOfWordsToAdd && !wordList.empty()) {
    const std::string actualWord =
        TakeAt(wordList, Engine::Random::Range(0, static_cast<int>(wordList.size())));
    const std::string wordWithoutSpaces = RemoveSpaces(actualWord);
    const std::vector<std::string> letters = SplitCharacters(wordWithoutSpaces);
    const int length = static_cast<int>(letters.size());
    if (length == 0 || length > maxWordLength) continue;

    std::vector<Direction> directions = PlacementDirections();
    bool isPlaced = false;
    while (!isPlaced && !directions.empty()) {
      const Step step =
          StepOf(TakeAt(directions, Engine::Random::Range(0, static_cast<int>(directions.size()))));
      int firstCol, lastCol, firstRow, lastRow;
      StartRange(step.col, length, maxCol, firstCol, lastCol);
      StartRange(step.row, length, maxRow, firstRow, lastRow);
      candidates.clear();
      for (int row = firstRow; row <= lastRow; ++row)
        for (int col = firstCol; col <= lastCol; ++col) candidates.emplace_back(col, row);

      while (!candidates.empty()) {
        const GridWordStartCoordinate start =
            TakeAt(candidates, Engine::Random::Range(0, static_cast<int>(candidates.size())));
        bool fits = true;
        for (int i = 0; i < length && fits; ++i) {
          const std::string& current = cell(start.col() + i * step.col, start.row() + i * step.row);
          fits = current == empty || current == letters[static_cast<std::size_t>(i)];
        }
        if (!fits) continue;

        for (int i = 0; i < length; ++i)
          cell(start.col() + i * step.col, start.row() + i * step.row) = letters[static_cast<std::size_t>(i)];
        const int endCol = start.col() + (length - 1) * step.col;
        const int endRow = start.row() + (length - 1) * step.row;
        if (sink)
          sink->OnWordAddedToGrid(actualWord, wordWithoutSpaces, start.col(), start.row(), endCol, endRow);
        ++placed;
        isPlaced = true;
        break;
      }
    }
  }

  const int alphabetSize = static_cast<int>(Constants::ALPHABET_ARRAY.size());
  for (auto& row : map)
    for (auto& value : row)
      if (value == empty)
        value = Constants::ALPHABET_ARRAY[static_cast<std::size_t>(Engine::Random::Range(0, alphabetSize))];
  return map;
}

}  // namespace Lexigrove::GameScreen
