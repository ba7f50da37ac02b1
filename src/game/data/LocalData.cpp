/*
 * Converts the saved record to and from JSON through one field list, ForEachField, so that both
 * directions use the same member names. ToJson visits the fields to fill an object; FromJson
 * starts from a default record and lets ReadMember overwrite each field whose stored value fits
 * its type.
 */
#include "game/data/LocalData.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "game/data/BoundedInput.h"

namespace Lexigrove::Data {
namespace {

// Visits every saved field with its member name, in the order of the file.
template <class Record, class Visit>
void ForEachField(Record& data, Visit&& visit) {
  // These strings are the keys in existing save files: renaming one makes the old value an unknown
  // member, and the field falls back to its default.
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
    // Unsigned values come first because one above the signed 64-bit range would turn negative if
    // read as int64. For a 32-bit field, 2147483648 is refused here.
    if (value.is_number_unsigned()) {
      const auto number = value.get<std::uint64_t>();
      if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
      field = static_cast<T>(number);
      return true;
    }
    // A number written with a fraction or exponent, such as 3.0, is stored as floating point and
    // refused here, even when its value is whole.
    if (!value.is_number_integer()) return false;
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) return false;
    field = static_cast<T>(number);
    return true;
  }
}

}  // namespace

std::string LocalData::ToJson() const {
  // The ordered variant keeps insertion order; the plain json type would sort the members by name.
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  ForEachField(*this, [&](const char* name, const auto& field) { object[name] = field; });
  return object.dump();
}

std::optional<LocalData> LocalData::FromJson(const std::string& text, std::string* error,
                                             std::vector<std::string>* unusableMembers) {
  std::string failure;
  const std::optional<nlohmann::json> document = ParseJsonBounded(text, kMaxNesting, &failure);
  if (!document) {
    if (error) *error = failure;
    return std::nullopt;
  }
  if (!document->is_object()) {
    if (error) *error = "the saved data is not a JSON object";
    return std::nullopt;
  }
  LocalData data;
  ForEachField(data, [&](const char* name, auto& field) {
    const auto member = document->find(name);
    // An absent member is not a fault and gets no report; only a present but refused one goes on.
    if (member == document->end() || ReadMember(*member, field)) return;
    // A refused value leaves the field at its default.
    if (unusableMembers)
      unusableMembers->push_back(std::string("member \"") + name + "\" has the unusable value " +
                                 DescribeJsonValue(*member) + "; it takes its default " +
                                 nlohmann::json(field).dump());
  });
  return data;
}

}  // namespace Lexigrove::Data
