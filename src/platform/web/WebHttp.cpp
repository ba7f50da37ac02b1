// HTTP for a web page: the browser's fetch. A request gets a number; the
// answer comes back through lexigrove_web_http_done with that number, on the
// main thread, between frames.
#include <emscripten.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "platform/Http.h"

namespace Lexigrove::Platform {
namespace {

struct Pending {
  std::function<void(HttpResponse)> done;
};
std::map<int, Pending>& PendingRequests() {
  static std::map<int, Pending> requests;
  return requests;
}

// clang-format off
EM_JS(void, JsHttpSend, (int id, const char* method, const char* url, const char* body, int bodyLength,
                         const char* contentType, int timeoutMs, int maxBytes, int dropPastLimit), {
  const request = { method: UTF8ToString(method), headers: {}, credentials: "omit", redirect: "follow",
                    cache: "no-store" };
  const type = UTF8ToString(contentType);
  if (type) request.headers["Content-Type"] = type;
  if (bodyLength > 0) request.body = HEAPU8.slice(body, body + bodyLength);
  const controller = typeof AbortController !== "undefined" ? new AbortController() : null;
  if (controller) request.signal = controller.signal;
  const timer = setTimeout(function () { if (controller) controller.abort(); }, timeoutMs);
  // Hands a string to the game in memory it frees itself.
  function toHeap(text) {
    const size = lengthBytesUTF8(text) + 1;
    const pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
  }
  function answer(status, bytes, headers, error, tooLarge) {
    // The timer runs until here, so the time limit covers reading the body as well as waiting for
    // the headers.
    clearTimeout(timer);
    // At least one byte is requested, so an empty body does not depend on what a zero-size
    // allocation returns.
    const bodyPointer = _malloc(Math.max(1, bytes.length));
    HEAPU8.set(bytes, bodyPointer);
    _lexigrove_web_http_done(id, status, tooLarge ? 1 : 0, bodyPointer, bytes.length, toHeap(headers),
                             toHeap(error));
  }
  let address;
  try {
    address = new URL(UTF8ToString(url));
  } catch (e) {
    // Answered from a timer, so that done does not run inside HttpSendAsync; a fetched answer also
    // comes later.
    setTimeout(function () { answer(0, new Uint8Array(0), "", "not an address"); }, 0);
    return;
  }
  if (address.protocol !== "http:" && address.protocol !== "https:") {
    setTimeout(function () { answer(0, new Uint8Array(0), "", "only http and https addresses are followed"); }, 0);
    return;
  }
  fetch(address.href, request).then(function (response) {
    // The headers cross as one text with a line for each, such as "content-type: text/html", which
    // ParseHeaders takes apart again.
    let headers = "";
    response.headers.forEach(function (value, name) { headers += name.toLowerCase() + ": " + value + "\n"; });
    if (dropPastLimit && maxBytes === 0) {
      // Only the status is wanted: the body is never read.
      if (response.body && response.body.cancel) response.body.cancel().catch(function () {});
      answer(response.status, new Uint8Array(0), headers, "");
      return;
    }
    return response.arrayBuffer().then(function (buffer) {
      // With dropPastLimit a longer body is cut and still counts as a success: for maxBytes 100, a
      // 250-byte answer delivers its first 100 bytes. Without it, the same answer arrives with no
      // body and is marked too large.
      if (dropPastLimit) {
        answer(response.status, new Uint8Array(buffer.slice(0, maxBytes)), headers, "");
        return;
      }
      if (buffer.byteLength > maxBytes) {
        // Like the desktop's: no body, but the status it came with.
        answer(response.status, new Uint8Array(0), headers, "the answer is larger than allowed", true);
      } else {
        answer(response.status, new Uint8Array(buffer), headers, "");
      }
    });
  }).catch(function (error) {
    // Status 0 makes transportOk false on the C++ side. The timer is what aborts the request,
    // hence "timed out" for an AbortError.
    answer(0, new Uint8Array(0), "", (error && error.name === "AbortError") ? "timed out" : String(error));
  });
});

// Date.parse gives milliseconds since 1970, rounded down here to whole seconds: 1999 becomes 1.
// Text that is not a date gives -1.
EM_JS(double, JsHttpDate, (const char* text), {
  const ms = Date.parse(UTF8ToString(text));
  return isNaN(ms) ? -1 : Math.floor(ms / 1000);
});
// clang-format on

std::map<std::string, std::string> ParseHeaders(const std::string& text) {
  std::map<std::string, std::string> headers;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    // Only the first colon splits the line, so "x-time: 10:30" keeps "10:30" as its value. A line
    // without a colon is skipped.
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string value = line.substr(colon + 1);
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front()))) value.erase(0, 1);
    headers[line.substr(0, colon)] = value;
  }
  return headers;
}

}  // namespace

void HttpSendAsync(const std::string& method, const std::string& url, const std::string& body,
                   const std::string& contentType, const HttpOptions& options,
                   std::function<void(HttpResponse)> done) {
  static int nextId = 1;
  const int id = nextId++;
  PendingRequests()[id] = Pending{std::move(done)};
  // The script copies the strings and the body bytes before it returns, so the caller's arguments
  // need to last only for this call.
  JsHttpSend(id, method.c_str(), url.c_str(), body.data(), static_cast<int>(body.size()), contentType.c_str(),
             static_cast<int>(options.totalTimeoutMs), static_cast<int>(options.maxBodyBytes),
             options.dropBodyPastLimit ? 1 : 0);
}

std::int64_t HttpDateSeconds(const std::string& text) {
  return static_cast<std::int64_t>(JsHttpDate(text.c_str()));
}

}  // namespace Lexigrove::Platform

extern "C" EMSCRIPTEN_KEEPALIVE void lexigrove_web_http_done(int id, int status, int tooLarge, char* body,
                                                             int bodyLength, char* headers, char* error) {
  using namespace Lexigrove::Platform;
  HttpResponse response;
  response.status = status;
  response.bodyTooLarge = tooLarge != 0;
  // Tells whether an answer arrived whole, not whether the server was content: a 404 gives true,
  // status 0 gives false, and a 200 with too large a body gives false but keeps its status.
  response.transportOk = status > 0 && !response.bodyTooLarge;
  response.body.assign(body, static_cast<std::size_t>(bodyLength));
  response.headers = ParseHeaders(headers);
  response.error = error;
  // The script allocated these three buffers for this call and leaves them to this function. They
  // are freed before the lookup, so an answer with an unknown number leaks nothing.
  free(body);
  free(headers);
  free(error);
  auto& pending = PendingRequests();
  const auto it = pending.find(id);
  if (it == pending.end()) return;
  // The entry is removed before the callback runs, so each request is answered at most once and
  // the callback may start new requests.
  auto done = std::move(it->second.done);
  pending.erase(it);
  if (done) done(std::move(response));
}
