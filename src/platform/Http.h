#pragma once
// Plain HTTP requests for the service clients. On the desktop (libcurl) every
// call blocks until the answer or a time-out, so callers make them on a worker
// thread, never on the main thread. A web page has no threads: there the
// browser's fetch answers asynchronously, on the main thread (HttpSendAsync).
// Only http and https addresses are followed; a body larger than the limit is
// an error, unless the caller drops what is past the limit.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace Lexigrove::Platform {

struct HttpOptions {
  long connectTimeoutMs = 3000;
  long totalTimeoutMs = 10000;
  std::size_t maxBodyBytes = 256 * 1024;
  // When set and true, a transfer under way is abandoned (as an error).
  const std::atomic<bool>* cancel = nullptr;
  // False: a body larger than maxBodyBytes is an error (a wrong answer).
  // True: only the first maxBodyBytes are kept, the rest is dropped unread
  // and the answer stands with its status (for a caller that needs the
  // status alone).
  bool dropBodyPastLimit = false;
};

struct HttpResponse {
  // False for a transport failure (no connection, time-out, bad address,
  // oversized body); `error` then says why and `status` is 0, except for an
  // oversized body, which keeps the status it came with.
  bool transportOk = false;
  bool bodyTooLarge = false;
  long status = 0;
  std::string body;
  std::string error;
  // Response headers, names in lower case.
  std::map<std::string, std::string> headers;

  bool isSuccess() const { return transportOk && status >= 200 && status < 300; }
};

#ifdef __EMSCRIPTEN__
// Sends the request with the browser's fetch; done runs on the main thread,
// between frames, once the answer (or the failure) is there. A cancel flag in
// the options is not watched: the caller drops an answer it no longer wants.
void HttpSendAsync(const std::string& method, const std::string& url, const std::string& body,
                   const std::string& contentType, const HttpOptions& options,
                   std::function<void(HttpResponse)> done);
#else
HttpResponse HttpGet(const std::string& url, const HttpOptions& options = {});
HttpResponse HttpPost(const std::string& url, const std::string& body, const std::string& contentType,
                      const HttpOptions& options = {});
#endif

// Seconds since 1970 of an HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT"); -1
// when the text is not one.
std::int64_t HttpDateSeconds(const std::string& text);

// True for an absolute http:// or https:// address.
bool IsHttpAddress(const std::string& url);

}  // namespace Lexigrove::Platform
