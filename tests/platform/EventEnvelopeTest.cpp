// Every queued event carries the instance, version, platform, session and an
// event number that never repeats for the instance, so that the publisher's
// store counts players and can tell a batch sent twice from new events.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "platform/DesktopAttribution.h"
#include "platform/EventEnvelope.h"
#include "platform/EventQueue.h"
#include "support/PlatformTestSupport.h"

namespace {

using Lexigrove::Platform::EventEnvelope;
using Lexigrove::Platform::EventQueue;
using Lexigrove::Platform::EventQueueOptions;
using Lexigrove::Platform::IsUuidV4;
using Lexigrove::Testing::FileExists;
using Lexigrove::Testing::ReadFile;
using Lexigrove::Testing::TempDir;
using Lexigrove::Testing::WriteFile;

// Builds a line with the fields an event has before it is stamped. Stamp adds to the line in
// place, and each call uses up one event number.
nlohmann::ordered_json Stamped(EventEnvelope& envelope, const std::string& name) {
  nlohmann::ordered_json line;
  line["time"] = 1;
  line["source"] = "analytics";
  line["name"] = name;
  line["parameters"] = nlohmann::ordered_json::object();
  envelope.Stamp(line);
  return line;
}

TEST(EventEnvelope, StampsTheEventsOwnFieldsFirstThenTheEnvelopeInAFixedOrder) {
  TempDir dir;
  EventEnvelope envelope(dir.path(), "1.2.3", "Linux");
  const auto line = Stamped(envelope, "game_started");
  std::vector<std::string> keys;
  for (const auto& [key, value] : line.items()) keys.push_back(key);
  // The ordered JSON type keeps members in the order of insertion, so this comparison fixes the
  // order as well as the names.
  EXPECT_EQ(keys, (std::vector<std::string>{"time", "source", "name", "parameters", "instanceId",
                                            "appVersion", "platform", "session", "eventNumber"}));
  EXPECT_TRUE(IsUuidV4(line["instanceId"].get<std::string>()));
  EXPECT_EQ(line["appVersion"], "1.2.3");
  EXPECT_EQ(line["platform"], "Linux");
  EXPECT_EQ(line["session"], 1);
  EXPECT_EQ(line["eventNumber"], 1);
}

TEST(EventEnvelope, TheInstanceStaysAndNoEventNumberRepeatsAcrossStartsAndCrashes) {
  TempDir dir;
  // Shared by all the runs. An insert that reports false means that a number has been given out
  // before. Gaps are allowed, since the test asks for unique numbers and not for consecutive ones.
  std::set<std::uint64_t> numbers;
  std::string instance;
  // Runs that log few events, and one that logs past several reserved blocks;
  // a run that ends without a clean shutdown is the same as one that does.
  const std::vector<int> eventsPerRun{3, 0, static_cast<int>(EventEnvelope::RESERVED_BLOCK) * 2 + 5, 1, 7};
  for (std::size_t run = 0; run < eventsPerRun.size(); ++run) {
    EventEnvelope envelope(dir.path(), "1.0", "Linux");
    if (run == 0) instance = envelope.instanceId();
    EXPECT_EQ(envelope.instanceId(), instance);
    // Each start counts as a session, including the second run, which logs no event.
    EXPECT_EQ(envelope.session(), run + 1);
    for (int n = 0; n < eventsPerRun[run]; ++n) {
      const auto line = Stamped(envelope, "e");
      EXPECT_TRUE(numbers.insert(line["eventNumber"].get<std::uint64_t>()).second)
          << "event number " << line["eventNumber"] << " used twice";
    }
  }
}

TEST(EventEnvelope, ADamagedInstanceFileIsSetAsideAndANewInstanceBegins) {
  // In turn: no JSON at all, an instance that is no UUID, a well-formed UUID with a negative
  // session, and a long run of open braces. One bad field is enough to discard the file.
  for (const std::string& damaged :
       {std::string("not json"), std::string(R"({"instanceId":"x","session":1,"eventNumberReserved":5})"),
        std::string(R"({"instanceId":"0b7f2a6e-3c1d-4e8a-9f00-112233445566","session":-1})"),
        std::string(8192, '{')}) {
    TempDir dir;
    const std::string path = dir.File(EventEnvelope::kFileName);
    WriteFile(path, damaged);
    EventEnvelope envelope(dir.path(), "1.0", "Web");
    EXPECT_TRUE(IsUuidV4(envelope.instanceId())) << damaged.substr(0, 40);
    // The session count starts over together with the new instance.
    EXPECT_EQ(envelope.session(), 1u);
    EXPECT_EQ(ReadFile(path + ".damaged"), damaged);
    // Reads back the file that the first envelope wrote. Had that failed, another instance would
    // be made up here.
    EventEnvelope again(dir.path(), "1.0", "Web");
    EXPECT_EQ(again.instanceId(), envelope.instanceId()) << "the new instance file is written whole";
  }
}

TEST(EventEnvelope, APuzzleOnScreenIsAddedAndNothingOtherwise) {
  TempDir dir;
  EventEnvelope envelope(dir.path(), "1.0", "Linux");
  nlohmann::ordered_json puzzle;
  // The provider captures the variable by reference and is asked at each stamp, so the assignment
  // below affects the next event without another call. While it returns null, the member is left
  // out altogether.
  envelope.SetContextProvider([&] { return puzzle; });
  EXPECT_FALSE(Stamped(envelope, "new_player").contains("puzzle"));
  puzzle = {{"type", "level"}, {"number", 12}};
  EXPECT_EQ(Stamped(envelope, "game_started")["puzzle"], puzzle);
}

TEST(EventEnvelope, TheQueueStampsWhatItIsGivenAsAnEvent) {
  TempDir dir;
  EventEnvelope envelope(dir.path(), "1.0", "Linux");
  EventQueueOptions options;
  options.path = dir.File("events-queue.jsonl");
  // A plain pointer again, so the envelope is declared before the queue in order to outlive it.
  options.envelope = &envelope;
  EventQueue queue(options);
  // Handed over without any envelope fields. Whatever the stored lines have beyond these three was
  // added by the queue.
  queue.AppendEvent({{"time", 5}, {"source", "attribution"}, {"name", "start"}});
  queue.AppendEvent({{"time", 6}, {"source", "analytics"}, {"name", "game_started"}});
  const auto lines = queue.Lines();
  ASSERT_EQ(lines.size(), 2u);
  const auto first = nlohmann::json::parse(lines[0]);
  const auto second = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(first["instanceId"], envelope.instanceId());
  // Within one run the numbers follow each other without a gap, whichever source the event has.
  EXPECT_EQ(second["eventNumber"].get<int>(), first["eventNumber"].get<int>() + 1);
  EXPECT_TRUE(FileExists(dir.File(EventEnvelope::kFileName)));
}

}  // namespace
