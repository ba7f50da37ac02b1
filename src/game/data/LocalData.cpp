#include "game/data/LocalData.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace Lexigrove::Data {
namespace {

// Visits every saved field with its member name, in the order of the file.
template <class Record, class Visit>
void ForEachField(Record& data, Visit&& visit) {
  visit("currentLevelNum", data.currentLevelNum);
  visit("highlightCount", data.highlightCount);
  visit("currentDailyChallengeIndex", data.currentDailyChallengeIndex);
  visit("dailyChallengeCompletedDate", data.dailyChallengeCompletedDate);
  visit("isTutorialDone", data.isTutorialDone);
  visit("isSFXOn", data.isSFXOn);
  visit("isVibrationOn", data.isVibrationOn);
  visit("cohortNum", data.cohortNum);
  visit("isRatedApp", data.isRatedApp);
  visit("rateAppDialogShownDate", data.rateAppDialogShownDate);
  visit("isConsentDone", data.isConsentDone);
  visit("isDataSharingAllowed", data.isDataSharingAllowed);
}

template <class T>
bool ReadMember(const nlohmann::json& value, T& field) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) return false;
    field = value.get<bool>();
    return true;
  } else {
    if (value.is_number_unsigned()) {
      const auto number = value.get<std::uint64_t>();
      if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
      field = static_cast<T>(number);
      return true;
    }
    if (!value.is_number_integer()) return false;
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) return false;
    field = static_cast<T>(number);
    return true;
  }
}

}  // namespace

std::string LocalData::ToJson() const {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  ForEachField(*this, [&](const char* name, const auto& field) { object[name] = field; });
  return object.dump();
}

std::optional<LocalData> LocalData::FromJson(const std::string& text, std::string* error) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
  if (!document.is_object()) {
    if (error) *error = "the saved data is not a JSON object";
    return std::nullopt;
  }
  LocalData data;
  std::string problem;
  ForEachField(data, [&](const char* name, auto& field) {
    if (!problem.empty()) return;
    const auto member = document.find(name);
    if (member == document.end()) return;
    if (!ReadMember(*member, field))
      problem = std::string("member \"") + name + "\" has an unusable value " + member->dump();
  });
  if (!problem.empty()) {
    if (error) *error = problem;
    return std::nullopt;
  }
  return data;
}

}  // namespace Lexigrove::Data
