/*
 * Turns a key-value XML preferences file into a LegacyData record. Read checks that the file
 * exists and hands it to ReadOrThrow, which loads it within a size limit, parses it and copies the
 * known keys over the defaults. Problems travel as exceptions up to Read, which logs them and
 * returns nothing, so one bad number discards the whole record. The root directory behind FilePath
 * is shared by the whole process.
 */
#include "game/data/LegacyData.h"

#include <cctype>
#include <filesystem>
#include <limits>
#include <pugixml.hpp>
#include <stdexcept>

#include "engine/Log.h"
#include "game/data/BoundedInput.h"

namespace Lexigrove::Data {
namespace {

std::string& RootPath() {
  static std::string root = "/data/data/";
  return root;
}

// A value as a log line shows it: cut to a few dozen characters.
std::string Shown(const std::string& text) {
  return text.size() <= 40 ? text : text.substr(0, 40) + "...";
}

// A signed 32-bit decimal integer, optionally signed and surrounded by white space.
std::int32_t ParseInt32(const std::string& key, const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  bool negative = false;
  // The sign is consumed here, so a lone "-" leaves no digits and is refused by the next check, as
  // is blank text.
  if (begin < end && (text[begin] == '-' || text[begin] == '+')) negative = text[begin++] == '-';
  if (begin == end)
    throw std::runtime_error("value \"" + Shown(text) + "\" of \"" + Shown(key) + "\" is not a number");
  std::int64_t magnitude = 0;
  for (std::size_t i = begin; i < end; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9')
      throw std::runtime_error("value \"" + Shown(text) + "\" of \"" + Shown(key) + "\" is not a number");
    magnitude = magnitude * 10 + (c - '0');
    // Checking after every digit keeps the 64-bit sum from overflowing on long input. The bound is
    // one above the 32-bit maximum because -2147483648 is valid and its magnitude is 2147483648.
    if (magnitude > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1)
      throw std::runtime_error("value \"" + Shown(text) + "\" of \"" + Shown(key) +
                               "\" does not fit in 32 bits");
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  // Only a positive 2147483648 can still be too large here, as the loop let that magnitude through
  // for the negative case.
  if (value > std::numeric_limits<std::int32_t>::max())
    throw std::runtime_error("value \"" + Shown(text) + "\" of \"" + Shown(key) +
                             "\" does not fit in 32 bits");
  return static_cast<std::int32_t>(value);
}

std::optional<LegacyData> ReadOrThrow(const std::string& path) {
  std::string text;
  std::string failure;
  switch (ReadFileBounded(path, LegacyData::kMaxFileBytes, &text, &failure)) {
    case ReadStatus::OK:
      break;
    case ReadStatus::MISSING:
      return std::nullopt;
    case ReadStatus::TOO_LARGE:
    case ReadStatus::UNREADABLE:
      throw std::runtime_error(failure);
  }
  pugi::xml_document document;
  const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
  if (!result)
    throw std::runtime_error(path + ": " + result.description() + " at offset " +
                             std::to_string(result.offset));
  const pugi::xml_node root = document.document_element();
  if (!root.first_child()) return std::nullopt;

  LegacyData data;
  for (const pugi::xml_node& node : root.children()) {
    // Nodes without attributes cannot name a setting. An element that has some but lacks "value"
    // yields empty text, which a numeric key refuses and a flag reads as false.
    if (!node.first_attribute()) continue;
    const std::string key = node.attribute("name").value();
    const std::string value = node.attribute("value").value();
    if (key == "puzzle_stage") {
      data.currentLevelNum = ParseInt32(key, value);
    } else if (key == "Hints") {
      data.highlightCount = ParseInt32(key, value);
    } else if (key == "cohortNumber") {
      data.cohortNum = ParseInt32(key, value);
    } else if (key == "lastDailyGameTime") {
      data.dailyChallengeCompletedDate = ParseInt32(key, value);
    } else if (key == "sound") {
      // Only the exact text "true" switches a flag on; "1" or "True" gives false, even for the
      // flags whose default is true.
      data.isSFXOn = value == "true";
    } else if (key == "vibrate") {
      data.isVibrationOn = value == "true";
    } else if (key == "tutorial_complete") {
      data.isTutorialDone = value == "true";
    } else if (key == "RateAppShown_1") {
      data.isRatedApp = value == "true";
    }
  }
  return data;
}

}  // namespace

void LegacyData::SetRoot(const std::string& root) {
  RootPath() = root;
}
const std::string& LegacyData::Root() {
  return RootPath();
}

std::string LegacyData::FilePath(const std::string& identifier) {
  return RootPath() + identifier + "/shared_prefs/Cocos2dxPrefsFile.xml";
}

std::optional<LegacyData> LegacyData::Read(const std::string& path) {
  std::error_code ec;
  // With the error code overload a failed lookup counts as no file and does not throw. ReadOrThrow
  // still handles a file that disappears after this check.
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  try {
    return ReadOrThrow(path);
  } catch (const std::exception& e) {
    Engine::Log::Info(std::string("error retrieving legacy data: ") + e.what());
    return std::nullopt;
  }
}

}  // namespace Lexigrove::Data
