/*
 * Shows the game's own web pages in iframes over the canvas and carries their events back to the
 * game. Each PageWebView registers under a number that also keys its frame object in
 * Module.lexigroveViews, so calls go out and events come back by that number. Events are queued by
 * lexigrove_web_view_event and reach the callbacks in Pump. Init must come first: until then a
 * view's other requests do nothing.
 */
#include "platform/web/PageWebViews.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"

namespace Lexigrove::Platform {
namespace {

class PageWebView;
std::map<int, PageWebView*>& Views() {
  static std::map<int, PageWebView*> views;
  return views;
}

// clang-format off
EM_JS(void, JsViewCreate, (int id, int transparent), {
  const frame = document.createElement("iframe");
  frame.setAttribute("title", "Lexigrove page");
  frame.style.cssText = "position:fixed;border:0;margin:0;padding:0;display:none;z-index:10;" +
                        (transparent ? "background:transparent;" : "background:#fff;");
  document.body.appendChild(frame);
  const views = Module.lexigroveViews || (Module.lexigroveViews = {});
  const view = { frame: frame, margins: [0, 0, 0, 0], visible: false, covered: false };
  views[id] = view;
  view.place = function () {
    // Margins are in canvas pixels, while the frame is placed in CSS pixels. With a canvas 1600
    // pixels wide shown 800 CSS pixels wide, scale is 2, so a left margin of 100 puts the frame 50
    // CSS pixels in from the canvas's left edge.
    const canvas = Module.canvas;
    const box = canvas.getBoundingClientRect();
    const scale = canvas.width / Math.max(1, box.width);  // canvas pixels per CSS pixel
    const m = view.margins;
    frame.style.left = (box.left + m[0] / scale) + "px";
    frame.style.top = (box.top + m[1] / scale) + "px";
    frame.style.width = Math.max(0, box.width - (m[0] + m[2]) / scale) + "px";
    frame.style.height = Math.max(0, box.height - (m[1] + m[3]) / scale) + "px";
    // Covering hides the frame without touching the view's own visible flag, so uncovering
    // restores what SetVisibility last asked for.
    frame.style.display = view.visible && !view.covered ? "block" : "none";
  };
  view.onResize = function () { view.place(); };
  window.addEventListener("resize", view.onResize);
  function send(kind, text) {
    // The extra byte holds the terminating zero. The C++ side copies the text into its queue, so
    // the memory can be freed right after the call.
    const size = lengthBytesUTF8(text) + 1;
    const pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    _lexigrove_web_view_event(id, kind, pointer);
    _free(pointer);
  }
  view.send = send;
  frame.addEventListener("load", function () {
    // A frame that has been given no address can still fire a load event for its blank page; that
    // one is not reported.
    if (!frame.src || frame.src === "about:blank") return;
    let doc = null;
    // A page of another origin gives null or throws here; it gets no click handler but is still
    // reported as loaded.
    try { doc = frame.contentDocument; } catch (e) {}
    if (doc) {
      // Every link, one added after the load too: the app-callback scheme
      // comes to the game; the game's own pages load in the frame; any other
      // http or https page opens in a new tab; anything else goes nowhere.
      const ownPages = new URL("web/", location.href).href;
      // Listens in the capture phase, ahead of handlers on the links themselves, and is added anew
      // for each loaded document.
      doc.addEventListener("click", function (event) {
        const link = event.target && event.target.closest ? event.target.closest("a[href]") : null;
        if (!link) return;
        const href = link.getAttribute("href") || "";
        if (href.indexOf("lexigrove:") === 0) {
          event.preventDefault();
          send(0, href.substring("lexigrove:".length));
          return;
        }
        let url = null;
        // Relative links resolve against the page's base address; one that cannot be parsed leaves
        // url null, and the click is then cancelled.
        try { url = new URL(href, doc.baseURI); } catch (e) {}
        if (url && url.href.indexOf(ownPages) === 0) return;
        event.preventDefault();
        if (url && (url.protocol === "http:" || url.protocol === "https:")) {
          window.open(url.href, "_blank", "noopener,noreferrer");
        }
      }, true);
    }
    send(1, frame.src);
  });
  frame.addEventListener("error", function () { send(2, "the page could not be loaded"); });
});

EM_JS(void, JsViewDestroy, (int id), {
  const view = Module.lexigroveViews && Module.lexigroveViews[id];
  if (!view) return;
  window.removeEventListener("resize", view.onResize);
  view.frame.remove();
  delete Module.lexigroveViews[id];
});

EM_JS(void, JsViewMargins, (int id, int left, int top, int right, int bottom), {
  const view = Module.lexigroveViews[id];
  view.margins = [left, top, right, bottom];
  view.place();
});

EM_JS(void, JsViewVisible, (int id, int visible), {
  const view = Module.lexigroveViews[id];
  view.visible = !!visible;
  view.place();
});

EM_JS(void, JsViewCovered, (int covered), {
  const views = Module.lexigroveViews || {};
  for (const id in views) { views[id].covered = !!covered; views[id].place(); }
});

// The started event is sent before the address is set, so it is queued ahead of this load's own
// loaded event.
EM_JS(void, JsViewLoad, (int id, const char* pageAddress), {
  const view = Module.lexigroveViews[id];
  const address = UTF8ToString(pageAddress);
  view.send(3, address);
  view.frame.src = address;
});

// Addresses other than http and https open nothing, yet the view still gets its "exit". The timer
// lets LoadURL return before that message is queued.
EM_JS(void, JsViewOpenElsewhere, (int id, const char* address), {
  const view = Module.lexigroveViews[id];
  const text = UTF8ToString(address);
  let url = null;
  try { url = new URL(text); } catch (e) {}
  if (url && (url.protocol === "http:" || url.protocol === "https:")) {
    window.open(url.href, "_blank", "noopener,noreferrer");
  }
  // The page is elsewhere: the game's view closes.
  setTimeout(function () { view.send(0, "exit"); }, 0);
});

EM_JS(void, JsViewEvaluate, (int id, const char* script), {
  const view = Module.lexigroveViews[id];
  try {
    // Runs in the frame's own global scope. An exception, including a refused access to a page of
    // another origin, ends in the console and does not reach the game.
    view.frame.contentWindow.eval(UTF8ToString(script));
  } catch (e) {
    console.error("lexigrove: a script in the page failed: " + e);
  }
});
// clang-format on

class PageWebView : public WebViewClient {
 public:
  explicit PageWebView(int id) : id_(id) { Views()[id_] = this; }
  // Leaves the map, so that events still queued for this number find no view in Pump and are
  // dropped.
  ~PageWebView() override {
    Views().erase(id_);
    if (created_) JsViewDestroy(id_);
  }

  void Init(WebViewCallbacks callbacks, const WebViewOptions& options) override {
    callbacks_ = std::move(callbacks);
    // A repeated Init replaces the callbacks but keeps the frame, whose background stays as first
    // chosen.
    if (!created_) JsViewCreate(id_, options.transparent ? 1 : 0);
    created_ = true;
  }
  void SetMargins(int left, int top, int right, int bottom) override {
    if (created_) JsViewMargins(id_, left, top, right, bottom);
  }
  void SetVisibility(bool visible) override {
    if (created_) JsViewVisible(id_, visible ? 1 : 0);
  }
  void LoadURL(const std::string& url) override {
    if (!created_) return;
    std::string page;
    if (PageWebViews::PageAddress(url, page)) {
      JsViewLoad(id_, page.c_str());
    } else {
      Engine::Log::Info("web view: " + url + " opens in a new tab");
      JsViewOpenElsewhere(id_, url.c_str());
    }
  }
  void EvaluateJS(const std::string& script) override {
    if (created_) JsViewEvaluate(id_, script.c_str());
  }

  void Event(int kind, const std::string& text) {
    const std::function<void(const std::string&)>* handler = nullptr;
    switch (kind) {
      case 0:
        handler = &callbacks_.onMessage;
        break;
      case 1:
        handler = &callbacks_.onLoaded;
        break;
      case 2:
        handler = &callbacks_.onError;
        break;
      default:
        handler = &callbacks_.onStarted;
        break;
    }
    if (*handler) (*handler)(text);
  }

 private:
  int id_;
  bool created_ = false;
  WebViewCallbacks callbacks_;
};

}  // namespace

struct PendingEvent {
  int id;
  int kind;
  std::string text;
};
std::vector<PendingEvent>& Pending() {
  static std::vector<PendingEvent> pending;
  return pending;
}

void PageWebViews::Pump() {
  // Delivered in the frame, in the order they came; a view gone meanwhile hears nothing.
  std::vector<PendingEvent> events;
  // The swap empties the queue before any callback runs. Events that a callback causes, such as
  // the started event of a LoadURL, wait for the next Pump, and the vector being walked does not
  // change underneath the loop.
  events.swap(Pending());
  for (const PendingEvent& event : events) {
    const auto it = Views().find(event.id);
    if (it != Views().end()) it->second->Event(event.kind, event.text);
  }
}

std::unique_ptr<WebViewClient> PageWebViews::Create() {
  static int nextId = 1;
  return std::make_unique<PageWebView>(nextId++);
}

void PageWebViews::SetCovered(bool covered) {
  JsViewCovered(covered ? 1 : 0);
}

bool PageWebViews::PageAddress(const std::string& address, std::string& pageAddress) {
  // The page's own folder holds what lies under the resources' folder.
  const std::optional<std::string> shipped = Engine::Application::ShippedResourcePath(address);
  // Position 0 makes rfind a prefix test: "web/a.html" passes, "other/web/a.html" does not.
  if (!shipped || shipped->rfind("web/", 0) != 0) return false;
  pageAddress = *shipped;
  return true;
}

}  // namespace Lexigrove::Platform

// An event of a framed page: 0 a message, 1 loaded, 2 failed, 3 started. It
// arrives between frames, from the browser's event loop, and waits for the
// next frame's pump.
extern "C" EMSCRIPTEN_KEEPALIVE void lexigrove_web_view_event(int id, int kind, const char* text) {
  Lexigrove::Platform::Pending().push_back({id, kind, text ? std::string(text) : std::string()});
}
