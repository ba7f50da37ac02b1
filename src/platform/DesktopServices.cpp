#include "platform/DesktopServices.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/StorageFile.h"
#include "platform/EventQueue.h"
#include "platform/JsonText.h"

namespace Lexigrove::Platform {
namespace {

constexpr std::size_t kMaxConfigBytes = 64 * 1024;

std::int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Fractions, booleans and strings fail here. An unsigned number above INT64_MAX fails too, as it
// would turn into a different value when read as a signed one.
bool IsInteger(const nlohmann::json& value) {
  return value.is_number_integer() &&
         (value.is_number_unsigned() ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX)
                                     : true);
}

// Seconds to wait from a Retry-After header: a number of seconds or an HTTP
// date, at most MAX_THROTTLE_SECONDS; a negative number or a date gone by is
// no wait. Anything else waits `fallback`.
std::int64_t RetryAfterSeconds(const std::string& header, std::int64_t now, std::int64_t fallback) {
  if (header.empty()) return fallback;
  const bool negative = header.front() == '-';
  const std::string digits = negative ? header.substr(1) : header;
  const bool number = !digits.empty() &&
                      std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (number) {
    if (negative) return 0;
    // Long enough to be past the cap, whatever its value.
    if (digits.size() > 9) return DesktopServices::MAX_THROTTLE_SECONDS;
    return std::min<std::int64_t>(std::stoll(digits), DesktopServices::MAX_THROTTLE_SECONDS);
  }
  const std::int64_t when = HttpDateSeconds(header);
  if (when > 0) return std::clamp<std::int64_t>(when - now, 0, DesktopServices::MAX_THROTTLE_SECONDS);
  return fallback;
}

// The cache file as an object; an empty one when it is missing or unreadable.
nlohmann::json ReadCache(const std::string& path) {
  const Engine::StorageFile::ReadResult read = Engine::StorageFile::Read(path, kMaxConfigBytes);
  if (read.status == Engine::StorageFile::ReadStatus::Ok && JsonNestingWithin(read.text, 3)) {
    auto parsed = nlohmann::json::parse(read.text, nullptr, false);
    if (parsed.is_object()) return parsed;
  }
  return nlohmann::json::object();
}

// Each type the variant can hold is converted to its own JSON type.
nlohmann::json ParameterValue(const EventParameter& parameter) {
  return std::visit([](const auto& value) { return nlohmann::json(value); }, parameter.value);
}

}  // namespace

bool ParseRemoteValues(const std::string& text, std::map<std::string, std::int64_t>& values) {
  values.clear();
  if (text.size() > kMaxConfigBytes || !JsonNestingWithin(text, 2)) return false;
  const auto document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) return false;
  std::map<std::string, std::int64_t> parsed;
  for (const auto& [key, value] : document.items()) {
    if (!IsInteger(value)) return false;
    parsed[key] = value.get<std::int64_t>();
  }
  values = std::move(parsed);
  return true;
}

DesktopServices::DesktopServices(DesktopServicesOptions options) : options_(std::move(options)) {
  LoadCachedValues();
}

DesktopServices::~DesktopServices() {
  // Must be raised before the join: the worker's request holds a pointer to this flag as its
  // cancel signal, and the join waits for the worker to end.
  stopping_ = true;
  if (worker_.joinable()) worker_.join();
}

std::string DesktopServices::CachePath() const {
  return Engine::StorageFile::Join(options_.storageDir, kCacheFileName);
}

void DesktopServices::PostToMain(std::function<void()> work) {
  // Posted work often captures this. The weak pointer expires with the client, so work still
  // queued at that point is dropped. The test takes no lock, so the client must be destroyed on
  // the main thread.
  std::weak_ptr<int> alive = alive_;
  Engine::MainThread::Post([alive, work = std::move(work)] {
    if (!alive.expired()) work();
  });
}

void DesktopServices::LoadCachedValues() {
  // The values of the last good fetch stay active from one run to the next,
  // as they would on a phone; a failed fetch then keeps them.
  const Engine::StorageFile::ReadResult read = Engine::StorageFile::Read(CachePath(), kMaxConfigBytes);
  if (read.status == Engine::StorageFile::ReadStatus::Missing) return;
  bool ok = read.status == Engine::StorageFile::ReadStatus::Ok && JsonNestingWithin(read.text, 3);
  nlohmann::json cache;
  if (ok) {
    cache = nlohmann::json::parse(read.text, nullptr, false);
    // A throttled first fetch leaves a cache with a deadline and no values yet.
    ok = cache.is_object() && (!cache.contains("values") || cache["values"].is_object());
  }
  std::map<std::string, std::int64_t> values;
  if (ok && cache.contains("values")) ok = ParseRemoteValues(cache["values"].dump(), values);
  if (!ok) {
    Engine::Log::Info("services: the remote-configuration cache " + CachePath() +
                      " could not be read; it is kept aside and a new one is made");
    Engine::StorageFile::SetAside(CachePath());
    return;
  }
  active_ = values;
}

void DesktopServices::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  std::error_code ec;
  std::filesystem::create_directories(options_.storageDir, ec);
  // The result of creating the directory is not looked at; this test decides. Creating files in a
  // directory needs both write and search permission.
  const bool writable =
      !options_.storageDir.empty() && ::access(options_.storageDir.c_str(), W_OK | X_OK) == 0;
  const DependencyStatus status =
      writable ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
  PostToMain([done = std::move(done), status] {
    if (done) done(status);
  });
}

void DesktopServices::LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) {
  if (!analyticsEnabled_) return;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const EventParameter& parameter : parameters) params[parameter.name] = ParameterValue(parameter);
  nlohmann::ordered_json line;
  line["time"] = NowSeconds();
  line["source"] = "analytics";
  line["name"] = name;
  line["parameters"] = params;
  Engine::Log::Info("analytics: " + name + (parameters.empty() ? std::string() : " " + params.dump()));
  if (options_.events) options_.events->AppendEvent(std::move(line));
}

void DesktopServices::SetDefaultsAsync(const std::vector<std::pair<std::string, std::int64_t>>& defaults,
                                       Done done) {
  // Merges into the earlier defaults, the last value for a key winning. They can be read as soon
  // as this call returns, before done runs.
  for (const auto& [key, value] : defaults) defaults_[key] = value;
  PostToMain([done = std::move(done)] {
    if (done) done();
  });
}

DesktopServices::FetchResult DesktopServices::Fetch(std::int64_t cacheExpirationSeconds, std::int64_t now,
                                                    const ConfigInfo& before, bool allowNetwork) {
  FetchResult result;
  result.info = before;
  auto fail = [&](FetchFailureReason reason) {
    result.info.lastFetchStatus = LastFetchStatus::Failure;
    result.info.lastFetchFailureReason = reason;
    return result;
  };
  auto succeed = [&](std::map<std::string, std::int64_t> values, std::int64_t fetchTime) {
    result.info.lastFetchStatus = LastFetchStatus::Success;
    result.info.lastFetchFailureReason = FetchFailureReason::Unknown;
    result.info.fetchTime = fetchTime;
    result.values = std::move(values);
    result.hasValues = true;
    return result;
  };

  if (!options_.remoteConfigFile.empty()) {
    const Engine::StorageFile::ReadResult read =
        Engine::StorageFile::Read(options_.remoteConfigFile, kMaxConfigBytes);
    if (read.status != Engine::StorageFile::ReadStatus::Ok &&
        read.status != Engine::StorageFile::ReadStatus::TooLarge)
      return fail(FetchFailureReason::Error);
    std::map<std::string, std::int64_t> values;
    if (read.status == Engine::StorageFile::ReadStatus::TooLarge || !ParseRemoteValues(read.text, values))
      return fail(FetchFailureReason::Invalid);
    return succeed(std::move(values), now);
  }

  // The cache: values younger than the expiration, and a throttling deadline.
  const nlohmann::json cache = ReadCache(CachePath());
  std::map<std::string, std::int64_t> cached;
  const bool hasCache = cache.contains("values") && cache["values"].is_object() &&
                        cache.contains("fetchTime") && IsInteger(cache["fetchTime"]) &&
                        ParseRemoteValues(cache["values"].dump(), cached);
  if (hasCache) {
    const std::int64_t fetchTime = cache["fetchTime"].get<std::int64_t>();
    const std::int64_t age = now - fetchTime;
    if (age >= 0 && age < cacheExpirationSeconds) return succeed(std::move(cached), fetchTime);
  }
  if (cache.contains("throttledUntil") && IsInteger(cache["throttledUntil"])) {
    const std::int64_t until = cache["throttledUntil"].get<std::int64_t>();
    // A deadline further off than any throttle lasts was not set by this
    // client's rules (or the clock went back): it holds nothing back.
    if (until > now && until - now <= MAX_THROTTLE_SECONDS) {
      result.info.throttledEndTime = until;
      return fail(FetchFailureReason::Throttled);
    }
  }
  if (options_.offline || options_.remoteConfigUrl.empty()) return fail(FetchFailureReason::Error);

  if (!allowNetwork) {
    result.needsNetwork = true;
    return result;
  }
#ifdef __EMSCRIPTEN__
  // A page has no blocking requests: FetchAsync asks the browser instead.
  result.needsNetwork = true;
  return result;
#else
  HttpOptions http = options_.http;
  http.cancel = &stopping_;
  return FromResponse(HttpGet(options_.remoteConfigUrl, http), now, std::move(result));
#endif
}

DesktopServices::FetchResult DesktopServices::FromResponse(const HttpResponse& response, std::int64_t now,
                                                           FetchResult result) const {
  result.usedNetwork = true;
  result.needsNetwork = false;
  auto fail = [&](FetchFailureReason reason) {
    result.info.lastFetchStatus = LastFetchStatus::Failure;
    result.info.lastFetchFailureReason = reason;
    return result;
  };
  if (response.transportOk && response.status == 429) {
    const auto header = response.headers.find("retry-after");
    const std::int64_t wait =
        RetryAfterSeconds(header == response.headers.end() ? "" : header->second, now,
                          std::clamp<std::int64_t>(options_.defaultThrottleSeconds, 0, MAX_THROTTLE_SECONDS));
    // Told to wait no time: a refused request, and nothing held back.
    if (wait <= 0) return fail(FetchFailureReason::Error);
    result.info.throttledEndTime = now + wait;
    nlohmann::json cache = ReadCache(CachePath());
    cache["throttledUntil"] = now + wait;
    Engine::StorageFile::WriteAtomically(CachePath(), cache.dump());
    return fail(FetchFailureReason::Throttled);
  }
  // An answer too large to be a set of values is a wrong answer, not a failed request.
  if (response.bodyTooLarge && response.status >= 200 && response.status < 300)
    return fail(FetchFailureReason::Invalid);
  if (!response.isSuccess()) return fail(FetchFailureReason::Error);
  std::map<std::string, std::int64_t> values;
  if (!ParseRemoteValues(response.body, values)) return fail(FetchFailureReason::Invalid);
  nlohmann::json fresh;
  fresh["fetchTime"] = now;
  fresh["values"] = values;
  Engine::StorageFile::WriteAtomically(CachePath(), fresh.dump());
  result.info.lastFetchStatus = LastFetchStatus::Success;
  result.info.lastFetchFailureReason = FetchFailureReason::Unknown;
  result.info.fetchTime = now;
  result.values = std::move(values);
  result.hasValues = true;
  return result;
}

void DesktopServices::FetchAsync(std::int64_t cacheExpirationSeconds, Done done) {
  if (fetching_) {
    // A fetch is still under way: this request ends with it reported as pending.
    PostToMain([this, done = std::move(done)] {
      info_.lastFetchStatus = LastFetchStatus::Pending;
      if (done) done();
    });
    return;
  }
  if (worker_.joinable()) worker_.join();  // the last fetch has ended
  info_.lastFetchStatus = LastFetchStatus::Pending;
  const std::int64_t now = NowSeconds();
  // The worker gets this copy because info_ itself belongs to the main thread.
  const ConfigInfo before = info_;
  // Shared ending of both paths: the members change inside the posted work, on the main thread, so
  // Info() and ActivateAsync need no lock.
  auto settle = [this](FetchResult result, Done done) {
    PostToMain([this, result = std::move(result), done = std::move(done)]() mutable {
      info_ = result.info;
      lastFetchUsedNetwork_ = result.usedNetwork;
      if (result.hasValues) {
        fetched_ = std::move(result.values);
        hasFetched_ = true;
      }
      if (done) done();
    });
  };
  // Answers from the values file, the cache or a known throttling need no
  // network and no thread; they still arrive on a later frame, like any answer.
  FetchResult local = Fetch(cacheExpirationSeconds, now, before, /*allowNetwork=*/false);
  if (!local.needsNetwork) {
    settle(std::move(local), std::move(done));
    return;
  }
  // Set before the request starts; set afterwards, it could overwrite the false of a request that
  // had already ended and block later fetches.
  fetching_ = true;
#ifdef __EMSCRIPTEN__
  // A web page has no worker threads: the browser's fetch answers between
  // frames, and the answer arrives on a later frame like the desktop's.
  std::weak_ptr<int> alive = alive_;
  HttpSendAsync("GET", options_.remoteConfigUrl, "", "", options_.http,
                [this, alive, now, local = std::move(local), settle,
                 done = std::move(done)](HttpResponse response) mutable {
                  // Has to come before any member is touched, since the page may get its answer
                  // after the client is gone.
                  if (alive.expired()) return;
                  fetching_ = false;
                  settle(FromResponse(response, now, std::move(local)), std::move(done));
                });
#else
  // Assigning to a thread that is still joinable ends the process, which is why the previous
  // worker is joined above.
  worker_ =
      std::thread([this, cacheExpirationSeconds, now, before, settle, done = std::move(done)]() mutable {
        // Goes through all the sources again, with the same now, before it sends the request.
        FetchResult result = Fetch(cacheExpirationSeconds, now, before, /*allowNetwork=*/true);
        // Cleared before the result is posted, so done may start another fetch. A fetch that
        // begins in between first joins this thread and so waits until the result is posted.
        fetching_ = false;
        settle(std::move(result), std::move(done));
      });
#endif
}

void DesktopServices::ActivateAsync(std::function<void(bool)> done) {
  bool changed = false;
  if (hasFetched_) {
    // True only if the contents differ; fetching an identical set reports false. The new set
    // replaces the old one whole, so a key the server no longer sends falls back to its default.
    changed = fetched_ != active_;
    active_ = fetched_;
    // Each fetch is activated once; another call without a new fetch reports false.
    hasFetched_ = false;
  }
  PostToMain([done = std::move(done), changed] {
    if (done) done(changed);
  });
}

std::int64_t DesktopServices::GetLongValue(const std::string& key) const {
  if (const auto it = active_.find(key); it != active_.end()) return it->second;
  if (const auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  // A key known to neither set reads as 0, and as "0" through GetStringValue.
  return 0;
}

std::string DesktopServices::GetStringValue(const std::string& key) const {
  return std::to_string(GetLongValue(key));
}

void DesktopServices::SetTokenReceivedHandler(std::function<void(const std::string&)> handler) {
  tokenHandler_ = std::move(handler);
}

void DesktopServices::SetMessageReceivedHandler(std::function<void()> handler) {
  messageHandler_ = std::move(handler);
}

void DesktopServices::RequestPermissionAsync(Done done) {
  // Desktop notifications are not the game's to ask for: the request ends at once.
  PostToMain([done = std::move(done)] {
    if (done) done();
  });
}

}  // namespace Lexigrove::Platform
