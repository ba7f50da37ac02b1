// The desktop's web views: WebKitGTK in borderless windows laid over the
// game's window at each view's pixel margins, moved with it every frame and
// hidden while the game's window is minimised or a native alert is up. The
// GTK main context is pumped from the frame loop without blocking it; links
// reach the game through the app-callback scheme caught in the navigation
// policy. Built as a module of its own, read by the game only when a window
// first shows a page (platform/DesktopWebView).
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/WebKitModule.h"

namespace Lexigrove::Platform {
namespace {

// GTK can be opened only once in a process, and never closed again.
bool OpenGtkOnce() {
  static const bool opened = [] {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    // The view is placed at absolute screen positions beside an X11 window.
    gdk_set_allowed_backends("x11");
    return gtk_init_check(nullptr, nullptr) == TRUE;
  }();
  return opened;
}

void PumpGtk() {
  // Bounded, so that a busy page never holds up the frame.
  for (int i = 0; i < 200 && g_main_context_pending(nullptr); ++i) g_main_context_iteration(nullptr, FALSE);
}

}  // namespace

class WebKitView;

class WebKitProvider : public WebKitViews {
 public:
  explicit WebKitProvider(WebKitHost host);
  ~WebKitProvider() override;
  WebKitProvider(const WebKitProvider&) = delete;
  WebKitProvider& operator=(const WebKitProvider&) = delete;

  bool available() const override { return available_; }
  std::unique_ptr<WebViewClient> Create() override;
  void Pump() override;
  void SetCovered(bool covered) override { covered_ = covered; }
  bool anyViewShown() const override;
  bool CaptureHostWindow(const std::string& path) override;

  void Log(bool isError, const std::string& line) const {
    if (host_.log) host_.log(isError, line);
  }

 private:
  friend class WebKitView;
  WebKitHost host_;
  bool available_ = false;
  bool covered_ = false;
  std::vector<WebKitView*> views_;
};

class WebKitView : public WebViewClient {
 public:
  explicit WebKitView(WebKitProvider& owner) : owner_(owner) {
    window_ = gtk_window_new(GTK_WINDOW_POPUP);
    gtk_window_set_decorated(GTK_WINDOW(window_), FALSE);
    gtk_window_set_accept_focus(GTK_WINDOW(window_), FALSE);
    view_ = WEBKIT_WEB_VIEW(webkit_web_view_new());
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    gtk_widget_show(GTK_WIDGET(view_));
    g_signal_connect(view_, "decide-policy", G_CALLBACK(&WebKitView::OnDecidePolicy), this);
    g_signal_connect(view_, "load-changed", G_CALLBACK(&WebKitView::OnLoadChanged), this);
    g_signal_connect(view_, "load-failed", G_CALLBACK(&WebKitView::OnLoadFailed), this);
    owner_.views_.push_back(this);
  }
  ~WebKitView() override {
    auto& views = owner_.views_;
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
    // No pumping here: the game destroys views at the end of a frame, and
    // other views' callbacks wait for the next frame's pump.
    g_signal_handlers_disconnect_by_data(view_, this);
    gtk_widget_destroy(window_);
  }
  WebKitView(const WebKitView&) = delete;
  WebKitView& operator=(const WebKitView&) = delete;

  void Init(WebViewCallbacks callbacks, const WebViewOptions& options) override {
    callbacks_ = std::move(callbacks);
    WebKitSettings* settings = webkit_web_view_get_settings(view_);
    // Software drawing works on every X server, Xvfb included.
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    webkit_settings_set_zoom_text_only(settings, FALSE);
    if (!options.userAgent.empty()) webkit_settings_set_user_agent(settings, options.userAgent.c_str());
    if (options.transparent) {
      const GdkRGBA clear{0, 0, 0, 0};
      webkit_web_view_set_background_color(view_, &clear);
    }
    (void)options.zoom;  // the view zooms with ctrl and the wheel by default
  }
  void SetMargins(int left, int top, int right, int bottom) override {
    margins_[0] = std::max(left, 0);
    margins_[1] = std::max(top, 0);
    margins_[2] = std::max(right, 0);
    margins_[3] = std::max(bottom, 0);
  }
  void SetVisibility(bool visible) override { visible_ = visible; }
  void LoadURL(const std::string& url) override {
    requested_ = url;
    webkit_web_view_load_uri(view_, url.c_str());
  }
  void EvaluateJS(const std::string& script) override {
    webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
  }

  bool shown() const { return shown_; }

  // Follows the game's window: position, size, visibility.
  void Follow(const HostWindowGeometry& host, bool covered) {
    const float scale = host.pixelScale > 0 ? host.pixelScale : 1.0f;
    const int left = static_cast<int>(static_cast<float>(margins_[0]) / scale);
    const int top = static_cast<int>(static_cast<float>(margins_[1]) / scale);
    const int right = static_cast<int>(static_cast<float>(margins_[2]) / scale);
    const int bottom = static_cast<int>(static_cast<float>(margins_[3]) / scale);
    const int width = host.width - left - right;
    const int height = host.height - top - bottom;
    const bool show = visible_ && host.shown && !covered && width > 0 && height > 0;
    if (show) {
      const int x = host.x + left, y = host.y + top;
      if (x != placed_[0] || y != placed_[1]) gtk_window_move(GTK_WINDOW(window_), x, y);
      if (width != placed_[2] || height != placed_[3]) gtk_window_resize(GTK_WINDOW(window_), width, height);
      placed_[0] = x, placed_[1] = y, placed_[2] = width, placed_[3] = height;
    }
    if (show != shown_) {
      if (show) {
        gtk_widget_show(window_);
      } else {
        gtk_widget_hide(window_);
      }
      shown_ = show;
    }
  }

 private:
  static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer self) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
        type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
      return FALSE;
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const gchar* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    auto* view = static_cast<WebKitView*>(self);
    const std::string address = uri ? uri : "";
    std::string message;
    if (CallbackMessage(address, message)) {
      webkit_policy_decision_ignore(decision);
      if (view->callbacks_.onMessage) view->callbacks_.onMessage(message);
      return TRUE;
    }
    // Every other navigation, links added after the load included, is decided
    // by the game's rule; without one, nothing leaves the page.
    const bool isRedirect = webkit_navigation_action_is_redirect(action);
    const auto& host = view->owner_.host_;
    const NavigationDecision where = host.decideNavigation
                                         ? host.decideNavigation(address, view->requested_, isRedirect)
                                         : NavigationDecision::Refuse;
    if (where == NavigationDecision::LoadInside) {
      if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;  // WebKit loads it
      // No second window: the page opens in this view.
      webkit_policy_decision_ignore(decision);
      webkit_web_view_load_uri(view->view_, address.c_str());
      return TRUE;
    }
    webkit_policy_decision_ignore(decision);
    if (where == NavigationDecision::OpenInBrowser && host.openInBrowser) {
      host.openInBrowser(address);
    } else {
      view->owner_.Log(false, "WebView: not following " + address.substr(0, 200));
    }
    return TRUE;
  }
  static void OnLoadChanged(WebKitWebView* webView, WebKitLoadEvent event, gpointer self) {
    auto* view = static_cast<WebKitView*>(self);
    const gchar* uri = webkit_web_view_get_uri(webView);
    const std::string address = uri ? uri : "";
    if (event == WEBKIT_LOAD_STARTED) {
      view->loadFailed_ = false;
      if (view->callbacks_.onStarted) view->callbacks_.onStarted(address);
    } else if (event == WEBKIT_LOAD_FINISHED && !view->loadFailed_) {
      if (view->callbacks_.onLoaded) view->callbacks_.onLoaded(address);
    }
  }
  static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer self) {
    auto* view = static_cast<WebKitView*>(self);
    view->loadFailed_ = true;
    if (view->callbacks_.onError) view->callbacks_.onError(error && error->message ? error->message : "");
    return FALSE;
  }

  WebKitProvider& owner_;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  WebViewCallbacks callbacks_;
  std::string requested_;  // the page asked for by LoadURL
  int margins_[4] = {0, 0, 0, 0};
  int placed_[4] = {-1, -1, -1, -1};
  bool visible_ = false;
  bool shown_ = false;
  bool loadFailed_ = false;
};

WebKitProvider::WebKitProvider(WebKitHost host) : host_(std::move(host)) {
  available_ = OpenGtkOnce();
  if (!available_) Log(false, "WebView: no X display; web pages are not shown");
}

WebKitProvider::~WebKitProvider() {
  // Views outliving their provider would point at it.
  if (!views_.empty()) Log(true, "WebView: the provider ends while a view is open");
  if (available_) PumpGtk();
}

std::unique_ptr<WebViewClient> WebKitProvider::Create() {
  // The game asks only an available provider for views.
  if (!available_) return nullptr;
  return std::make_unique<WebKitView>(*this);
}

void WebKitProvider::Pump() {
  if (!available_) return;
  const HostWindowGeometry host = host_.hostWindow ? host_.hostWindow() : HostWindowGeometry{};
  for (WebKitView* view : views_) view->Follow(host, covered_);
  PumpGtk();
}

bool WebKitProvider::anyViewShown() const {
  return std::any_of(views_.begin(), views_.end(), [](const WebKitView* v) { return v->shown(); });
}

bool WebKitProvider::CaptureHostWindow(const std::string& path) {
  if (!available_ || !host_.hostWindow) return false;
  // The page is drawn by WebKit's own process: give it a moment to paint.
  for (int i = 0; i < 40; ++i) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const HostWindowGeometry host = host_.hostWindow();
  const float scale = host.pixelScale > 0 ? host.pixelScale : 1.0f;
  GdkWindow* root = gdk_get_default_root_window();
  GdkPixbuf* pixels = gdk_pixbuf_get_from_window(root, host.x, host.y, static_cast<int>(host.width * scale),
                                                 static_cast<int>(host.height * scale));
  if (!pixels) return false;
  GError* error = nullptr;
  const gboolean saved = gdk_pixbuf_save(pixels, path.c_str(), "png", &error, nullptr);
  if (error) {
    Log(true, std::string("WebView: the screenshot was not written: ") + error->message);
    g_error_free(error);
  }
  g_object_unref(pixels);
  return saved == TRUE;
}

}  // namespace Lexigrove::Platform

extern "C" __attribute__((visibility("default"))) Lexigrove::Platform::WebKitViews*
LexigroveCreateWebKitViews(const Lexigrove::Platform::WebKitHost& host) {
  return new Lexigrove::Platform::WebKitProvider(host);
}
