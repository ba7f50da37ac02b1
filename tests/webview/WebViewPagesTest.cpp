// The desktop's web view (WebKitGTK over the game's window) against the
// game's shipped pages, in a real window on an X display: every link is
// rewritten to call back into the game, a web link reaches the system's URL
// handler unchanged while the page stays, a mail link does nothing, the
// more-apps page's back link and the back key close it, an address with
// spaces loads, an alert hides the page while it is up; and screenshots of
// the pages as a player sees them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/GameHost.h"
#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/consent/TermsScreenManager.h"
#include "game/consent/WebViewManager.h"
#include "game/core/MainManager.h"
#include "game/core/WebPages.h"
#include "game/screens/NavScreenManager.h"
#include "game/screens/SideMenuManager.h"
#include "platform/Alerts.h"
#include "platform/DesktopWebView.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

namespace {

using namespace Lexigrove;
using MenuType = Utils::Constants::SideMenuButtonType;

// Reports what the page holds through the app-callback scheme, as a web
// address that the game hands to the URL handler; silent until a page with
// links has loaded (navigating away earlier would cancel the load).
const std::string kReportScript =
    "(function(){var a=Array.prototype.slice.call(document.getElementsByTagName('a'));"
    "if(document.readyState!=='complete'||!a.length)return;"
    "var bad=a.filter(function(x){return x.href.indexOf('lexigrove:')!==0;}).length;"
    "var back=document.querySelector('.more-apps header a.back');"
    "location.href='lexigrove:https://report.invalid/?anchors='+a.length+'&unrewritten='+bad+"
    "'&back='+(back?back.getAttribute('href'):'none');})();";

class WebViewFixture : public ::testing::Test {
 protected:
  ~WebViewFixture() override {
    host_.reset();
    Engine::Application::SetUrlOpener(nullptr);
  }

  void Start(const std::string& country) {
    host_.reset();
    country_.locale.hasLocale = true;
    country_.locale.country = country;
    App::HostConfig config;
    config.mode = App::RunMode::Window;
    config.dataDir = dir_ + "/storage";
    config.seed = 7;
    config.quietLog = true;
    config.clients.Give<Platform::Services>(&services_);
    config.clients.Give<Platform::Attribution>(&attribution_);
    config.clients.Give<Platform::Ads>(&ads_);
    config.clients.Give<Platform::Country>(&country_);
    host_ = std::make_unique<App::GameHost>(config);
    ASSERT_TRUE(host_->ok()) << host_->error();
    // The host starts with the system's handler; the test records instead.
    Engine::Application::SetUrlOpener([this](const std::string& address) {
      opened_.push_back(address);
      return true;
    });
    ASSERT_NE(host_->desktopWebViews(), nullptr);
    ASSERT_TRUE(host_->desktopWebViews()->available()) << "no X display for the web view";
    main_ = host_->scene().FindComponent<MainManager>();
    ASSERT_TRUE(host_->FramesUntil([&] { return main_->isStartUpDone(); }, 400));
    host_->Frame();
  }
  // Real frames, with real time for WebKit's own process to work.
  bool Until(const std::function<bool()>& condition, double seconds = 20.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (condition()) return true;
      host_->Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
  }
  // The page's report, once its links have been rewritten.
  std::string Report() {
    opened_.clear();
    std::string report;
    Until([&] {
      if (!web().webViewObject) return false;
      web().webViewObject->EvaluateJS(kReportScript);
      for (int i = 0; i < 10; ++i) {
        host_->Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      for (const std::string& address : opened_)
        if (address.find("unrewritten=0") != std::string::npos) report = address;
      return !report.empty();
    });
    opened_.clear();
    return report;
  }
  void Click(const std::string& selector) {
    web().webViewObject->EvaluateJS("document.querySelector('" + selector + "').click();");
  }
  WebView::WebViewManager& web() const { return *main_->webViewManager; }
  TermsScreen::TermsScreenManager& terms() const { return *main_->termsScreenManager; }
  std::string Shot(const std::string& name) const {
    return std::string(LEXIGROVE_TEST_BINARY_DIR) + "/" + name;
  }
  static std::uintmax_t SizeOf(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
  }

  Testing::TempDir tempDir_;
  const std::string dir_ = tempDir_.path();
  Platform::FakeServices services_;
  Platform::FakeAttribution attribution_;
  Platform::FakeAds ads_;
  Platform::FakeCountrySource country_;
  std::vector<std::string> opened_;
  std::unique_ptr<App::GameHost> host_;
  MainManager* main_ = nullptr;
};

TEST_F(WebViewFixture, TheMoreAppsPageHasEveryLinkRewrittenAndABackLinkThatClosesIt) {
  Start("US");
  Engine::Device::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalArea);
  main_->navScreenManager->sideMenuManager->OnMoreAppsButtonClicked();
  ASSERT_TRUE(Until([&] { return web().currentPageType() == "moreapps"; })) << "the page did not load";
  EXPECT_TRUE(Until([&] { return host_->desktopWebViews()->anyViewShown(); }));
  EXPECT_EQ(Report(), "https://report.invalid/?anchors=5&unrewritten=0&back=lexigrove:exit");
  ASSERT_TRUE(host_->Screenshot(Shot("webview-more-apps.png")));
  EXPECT_GT(SizeOf(Shot("webview-more-apps.png")), 20000u);

  // A web link goes to the system's handler exactly as the page has it; the page stays.
  Click("a.card");
  ASSERT_TRUE(Until([&] { return !opened_.empty(); }, 5.0));
  EXPECT_EQ(opened_, std::vector<std::string>{"https://en.wiktionary.org/wiki/Wiktionary:Word_of_the_day"});
  EXPECT_EQ(web().currentPageType(), "moreapps");
  EXPECT_NE(web().webViewHolder, nullptr);

  Click("a.back");
  ASSERT_TRUE(Until([&] { return web().webViewHolder == nullptr; }, 5.0)) << "the back link closed the page";
  EXPECT_EQ(web().currentPageType(), "");
  EXPECT_TRUE(host_->running());
  EXPECT_TRUE(Until([&] { return !host_->desktopWebViews()->anyViewShown(); }, 2.0));
}

TEST_F(WebViewFixture, ALinkAddedAfterTheLoadGoesToTheBrowserAndNothingElseLeavesThePage) {
  Start("US");
  web().LoadPage(Utils::WebPages::MoreAppsPage(), 0, 0, 0, 0, "moreapps");
  ASSERT_TRUE(Until([&] { return web().currentPageType() == "moreapps"; }));
  ASSERT_FALSE(Report().empty());
  // Clicks a link the page adds now, after its links were rewritten.
  auto clickAddedLink = [&](const std::string& address) {
    web().webViewObject->EvaluateJS("(function(){var a=document.createElement('a');a.href='" + address +
                                    "';document.body.appendChild(a);a.click();a.remove();})();");
  };
  clickAddedLink("https://example.invalid/added");
  ASSERT_TRUE(Until([&] { return !opened_.empty(); }, 5.0)) << "the added link opened inside the game";
  EXPECT_EQ(opened_, std::vector<std::string>{"https://example.invalid/added"});

  // A page's own script goes the same way; another kind of address goes nowhere.
  opened_.clear();
  clickAddedLink("file:///etc/hostname");
  clickAddedLink("ftp://example.invalid/file");
  web().webViewObject->EvaluateJS(
      "setTimeout(function(){location.href='https://example.invalid/by-script';},0);");
  Until([] { return false; }, 1.5);
  EXPECT_EQ(opened_, std::vector<std::string>{"https://example.invalid/by-script"});
  EXPECT_EQ(web().currentPageType(), "moreapps");
  EXPECT_EQ(Report(), "https://report.invalid/?anchors=5&unrewritten=0&back=lexigrove:exit")
      << "the page left";
}

TEST_F(WebViewFixture, TheBackKeyQuitsBeforeTheMoreAppsPageLoadedAndClosesItAfterwards) {
  Start("US");
  web().LoadPage(Utils::WebPages::MoreAppsPage(), 0, 0, 0, 0, "moreapps");
  Engine::Input::BackKey();
  host_->Frame();
  EXPECT_FALSE(host_->running()) << "before the load the page type is empty and the app leaves";

  Start("US");
  web().LoadPage(Utils::WebPages::MoreAppsPage(), 0, 0, 0, 0, "moreapps");
  ASSERT_TRUE(Until([&] { return web().currentPageType() == "moreapps"; }));
  Engine::Input::BackKey();
  host_->Frame();
  EXPECT_TRUE(host_->running());
  EXPECT_EQ(web().webViewHolder, nullptr);
}

TEST_F(WebViewFixture, AnAddressWithSpacesLoads) {
  Start("US");
  const std::filesystem::path folder = std::filesystem::path(dir_) / "more apps";
  std::filesystem::create_directories(folder);
  for (const char* file : {"indexWK.html", "style.css"})
    std::filesystem::copy_file(std::filesystem::path(LEXIGROVE_ASSETS_DIR) / "web" / file, folder / file);
  web().LoadPage("file://" + (folder / "indexWK.html").string() + "?app=a b", 0, 0, 0, 0, "moreapps");
  EXPECT_TRUE(Until([&] { return web().currentPageType() == "moreapps"; }));
  EXPECT_EQ(Report(), "https://report.invalid/?anchors=5&unrewritten=0&back=lexigrove:exit");
}

TEST_F(WebViewFixture, TheConsentPagesIgnoreMailLinksAndStepAsideForTheDeclineAlert) {
  Start("DE");
  ASSERT_TRUE(terms().gameObject()->activeInHierarchy());
  const std::string report = Report();
  EXPECT_NE(report.find("&unrewritten=0&back=none"), std::string::npos) << report;
  ASSERT_TRUE(host_->Screenshot(Shot("webview-terms.png")));
  EXPECT_GT(SizeOf(Shot("webview-terms.png")), 20000u);

  Click("a[href^=\"lexigrove:mailto:\"]");
  Click("a[href^=\"lexigrove:https:\"]");
  ASSERT_TRUE(Until([&] { return !opened_.empty(); }, 5.0));
  EXPECT_EQ(opened_,
            std::vector<std::string>{"https://commission.europa.eu/law/law-topic/data-protection_en"})
      << "the mail link did nothing";

  // The desktop alert is drawn by the game: the page makes way while it is up.
  auto* alerts = host_->desktopAlerts();
  ASSERT_NE(alerts, nullptr);
  terms().OnDeclineButtonClicked();
  EXPECT_TRUE(Until([&] { return !host_->desktopWebViews()->anyViewShown(); }, 2.0));
  alerts->DismissTop();
  EXPECT_TRUE(Until([&] { return host_->desktopWebViews()->anyViewShown(); }, 2.0));

  terms().OnAcceptButtonClicked();
  EXPECT_NE(Report().find("&unrewritten=0&back=none"), std::string::npos);
  ASSERT_TRUE(host_->Screenshot(Shot("webview-ad-consent.png")));
  EXPECT_GT(SizeOf(Shot("webview-ad-consent.png")), 20000u);
}

}  // namespace
