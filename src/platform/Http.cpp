#include "platform/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace Lexigrove::Platform {
namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
  std::string* body;
  std::size_t limit;
  bool overflowed = false;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const std::size_t bytes = size * count;
  if (sink->body->size() + bytes > sink->limit) {
    sink->overflowed = true;
    return 0;  // aborts the transfer
  }
  sink->body->append(data, bytes);
  return bytes;
}

std::size_t WriteHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* headers = static_cast<std::map<std::string, std::string>*>(user);
  const std::size_t bytes = size * count;
  std::string line(data, bytes);
  const auto colon = line.find(':');
  if (colon == std::string::npos) {
    // A status line starts the headers of a new response (after a redirect).
    if (line.rfind("HTTP/", 0) == 0) headers->clear();
    return bytes;
  }
  std::string name = line.substr(0, colon);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string value = line.substr(colon + 1);
  const auto first = value.find_first_not_of(" \t");
  const auto last = value.find_last_not_of(" \t\r\n");
  value = first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
  (*headers)[name] = value;
  return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* cancel = static_cast<const std::atomic<bool>*>(user);
  return cancel && cancel->load() ? 1 : 0;
}

HttpResponse Perform(const std::string& url, const std::string* postBody, const std::string& contentType,
                     const HttpOptions& options) {
  HttpResponse response;
  if (!IsHttpAddress(url)) {
    response.error = "not an http or https address";
    return response;
  }
  GlobalInit();
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.error = "the HTTP client could not start";
    return response;
  }
  Sink sink{&response.body, options.maxBodyBytes};
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, WriteHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response.headers);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Lexigrove");
  if (options.cancel) {
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(options.cancel));
  }
  curl_slist* headerList = nullptr;
  if (postBody) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody->data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
    const std::string header = "Content-Type: " + contentType;
    headerList = curl_slist_append(headerList, header.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
  }
  const CURLcode code = curl_easy_perform(curl);
  if (code == CURLE_OK) {
    response.transportOk = true;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  } else {
    response.bodyTooLarge = sink.overflowed;
    if (sink.overflowed) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    response.body.clear();
    response.error = sink.overflowed ? "the answer is larger than allowed"
                                     : (errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
  }
  curl_slist_free_all(headerList);
  curl_easy_cleanup(curl);
  return response;
}

}  // namespace

std::int64_t HttpDateSeconds(const std::string& text) {
  const time_t when = curl_getdate(text.c_str(), nullptr);
  return when > 0 ? static_cast<std::int64_t>(when) : -1;
}

HttpResponse HttpGet(const std::string& url, const HttpOptions& options) {
  return Perform(url, nullptr, "", options);
}

HttpResponse HttpPost(const std::string& url, const std::string& body, const std::string& contentType,
                      const HttpOptions& options) {
  return Perform(url, &body, contentType, options);
}

}  // namespace Lexigrove::Platform
