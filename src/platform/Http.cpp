/*
 * Makes one blocking request at a time per call through libcurl, whose functions are looked up at
 * run time. HttpGet and HttpPost both go to Perform, which sets up a fresh handle, lets curl feed
 * the callbacks for body, headers and cancelling, then turns the outcome into an HttpResponse.
 * Nothing is thrown for a failed request: the reason is put in the response's error text. The
 * loaded library is the only state calls share.
 */
#include "platform/Http.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/RuntimeLibrary.h"

namespace Lexigrove::Platform {
namespace {

// libcurl is read when the first request goes out, not at start: a run that
// never goes online never loads it and the TLS libraries behind it.
struct CurlLibrary {
  // The types come from curl's own header, so calls through these pointers are checked by the
  // compiler like direct ones.
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_perform) easyPerform = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&curl_easy_strerror) easyStrerror = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&curl_slist_append) slistAppend = nullptr;
  decltype(&curl_slist_free_all) slistFreeAll = nullptr;
  decltype(&curl_getdate) getdate = nullptr;
  std::string error;  // why it is not there
  bool loaded = false;
};

// Once a process, from whichever thread asks first; kept for the process.
const CurlLibrary& Curl() {
  // The static's initialiser runs once even when several threads arrive together; the others wait.
  // A failed load is remembered too, and later requests fail with the same error.
  static const CurlLibrary curl = [] {
    CurlLibrary c;
    Engine::RuntimeLibrary library("libcurl.so.4");
    c.loaded = library.Find("curl_global_init", c.globalInit) && library.Find("curl_easy_init", c.easyInit) &&
               library.Find("curl_easy_setopt", c.easySetopt) &&
               library.Find("curl_easy_perform", c.easyPerform) &&
               library.Find("curl_easy_getinfo", c.easyGetinfo) &&
               library.Find("curl_easy_strerror", c.easyStrerror) &&
               library.Find("curl_easy_cleanup", c.easyCleanup) &&
               library.Find("curl_slist_append", c.slistAppend) &&
               library.Find("curl_slist_free_all", c.slistFreeAll) && library.Find("curl_getdate", c.getdate);
    if (!c.loaded) {
      c.error = library.error();
      return c;
    }
    // Must come before any handle is made, and runs only when every function was found.
    c.globalInit(CURL_GLOBAL_DEFAULT);
    return c;
  }();
  return curl;
}

struct Sink {
  std::string* body;
  std::size_t limit;
  bool keepWhatFits = false;
  bool overflowed = false;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const std::size_t bytes = size * count;
  // The body never grows past the limit, so the subtraction below can't wrap. With a limit of 10,
  // 8 bytes held and 5 arriving, 2 are kept or none, and the transfer stops. A limit of 0 stops at
  // the first body byte.
  if (sink->body->size() + bytes > sink->limit) {
    if (sink->keepWhatFits) sink->body->append(data, sink->limit - sink->body->size());
    sink->overflowed = true;
    return 0;  // aborts the transfer: the rest is never read
  }
  sink->body->append(data, bytes);
  return bytes;
}

// Curl hands over one whole header line per call. Anything but the full byte count returned would
// abort the transfer, so lines without a colon are also reported as taken. A repeated header keeps
// its last value.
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
  // A non-zero result makes curl abandon the transfer, which Perform then reports as an error.
  return cancel && cancel->load() ? 1 : 0;
}

HttpResponse Perform(const std::string& url, const std::string* postBody, const std::string& contentType,
                     const HttpOptions& options) {
  HttpResponse response;
  if (!IsHttpAddress(url)) {
    response.error = "not an http or https address";
    return response;
  }
  const CurlLibrary& lib = Curl();
  if (!lib.loaded) {
    response.error = "the HTTP client is not available: " + lib.error;
    return response;
  }
  CURL* curl = lib.easyInit();
  if (!curl) {
    response.error = "the HTTP client could not start";
    return response;
  }
  // The sink and the error buffer are on this stack frame and curl keeps only their addresses, so
  // they must last until the transfer is over.
  Sink sink{&response.body, options.maxBodyBytes, options.dropBodyPastLimit};
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  lib.easySetopt(curl, CURLOPT_URL, url.c_str());
  lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are held to the same schemes, so an answer can't lead the client on to a file or
  // another protocol.
  lib.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  lib.easySetopt(curl, CURLOPT_MAXREDIRS, 3L);
  // Keeps curl from using signals for its time-outs, which would be unsound in a program with
  // several threads.
  lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  lib.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
  lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
  lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
  lib.easySetopt(curl, CURLOPT_WRITEDATA, &sink);
  lib.easySetopt(curl, CURLOPT_HEADERFUNCTION, WriteHeader);
  lib.easySetopt(curl, CURLOPT_HEADERDATA, &response.headers);
  lib.easySetopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  lib.easySetopt(curl, CURLOPT_USERAGENT, "Lexigrove");
  if (options.cancel) {
    // Curl calls the progress function only when this is switched off; without it the cancel flag
    // would go unread.
    lib.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    lib.easySetopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(options.cancel));
  }
  curl_slist* headerList = nullptr;
  if (postBody) {
    lib.easySetopt(curl, CURLOPT_POST, 1L);
    // Curl doesn't copy the body, so the caller's string must stay alive and unchanged during the
    // call. The explicit size lets it contain zero bytes.
    lib.easySetopt(curl, CURLOPT_POSTFIELDS, postBody->data());
    lib.easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
    const std::string header = "Content-Type: " + contentType;
    headerList = lib.slistAppend(headerList, header.c_str());
    lib.easySetopt(curl, CURLOPT_HTTPHEADER, headerList);
  }
  const CURLcode code = lib.easyPerform(curl);
  // Any HTTP status counts as a transport success, so a 404 arrives here with its number. Stopping
  // in WriteBody makes curl report a write error, hence the second test.
  if (code == CURLE_OK || (sink.overflowed && options.dropBodyPastLimit)) {
    // A body cut at the limit on purpose leaves an answer that stands.
    response.transportOk = true;
    lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  } else {
    response.bodyTooLarge = sink.overflowed;
    if (sink.overflowed) lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    // A partial body is discarded so that it can't be taken for a full answer.
    response.body.clear();
    response.error = sink.overflowed ? "the answer is larger than allowed"
                                     : (errorBuffer[0] ? errorBuffer : lib.easyStrerror(code));
  }
  // The list had to outlive the transfer, as curl only points to it; for a GET it is null, which
  // curl accepts.
  lib.slistFreeAll(headerList);
  lib.easyCleanup(curl);
  return response;
}

}  // namespace

std::int64_t HttpDateSeconds(const std::string& text) {
  const CurlLibrary& lib = Curl();
  if (!lib.loaded) return -1;
  const time_t when = lib.getdate(text.c_str(), nullptr);
  // The sample date in the header gives 784111777. Zero is refused along with curl's own -1, so
  // 1970's first second counts as no date.
  return when > 0 ? static_cast<std::int64_t>(when) : -1;
}

HttpResponse HttpGet(const std::string& url, const HttpOptions& options) {
  return Perform(url, nullptr, "", options);
}

HttpResponse HttpPost(const std::string& url, const std::string& body, const std::string& contentType,
                      const HttpOptions& options) {
  // The pointer is what marks a POST, so an empty body is still posted.
  return Perform(url, &body, contentType, options);
}

}  // namespace Lexigrove::Platform
