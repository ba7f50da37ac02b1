// The terms and consent screen, the in-app web page and the side menu, in
// the whole game run headless with scriptable platform clients: the consent
// answers and what they save and start, the web page's links and back link,
// the back key, the side menu's timing and feedback, and the help e-mail.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/GameHost.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/consent/TermsScreenManager.h"
#include "game/consent/WebViewManager.h"
#include "game/core/MainManager.h"
#include "game/core/WebPages.h"
#include "game/data/Clock.h"
#include "game/data/DataManager.h"
#include "game/device/AudioManager.h"
#include "game/dialogs/DialogsScreenManager.h"
#include "game/dialogs/SettingsDialog.h"
#include "game/screens/AnimatedMenuButton.h"
#include "game/screens/HomeScreenManager.h"
#include "game/screens/NavScreenManager.h"
#include "game/screens/SideMenuManager.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseManager.h"
#include "platform/Haptics.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

namespace {

using namespace Lexigrove;
using ScreenState = Utils::Constants::ScreenState;
using TermsPage = Utils::Constants::TermsPage;
using MenuType = Utils::Constants::SideMenuButtonType;

// Runs the whole game headless against fake platform clients and checks what the player sees, what
// is saved and what the clients were told. ConsentFixture holds the fakes, a temporary storage
// folder and the host; Start rebuilds the host on that same folder, so a second call stands for
// the next launch with earlier answers still saved. Tests set the country, advertising id or web
// view availability before Start, then act mostly through pointer input and read the fakes.
// MenuFixture starts outside the consent region, so its tests begin past the consent screen.
class ConsentFixture : public ::testing::Test {
 protected:
  // Germany lies in the region that is asked for consent, so the consent screen appears unless a
  // test changes the country before Start.
  ConsentFixture() {
    country_.locale.hasLocale = true;
    country_.locale.country = "DE";
  }
  ~ConsentFixture() override {
    // The host goes first, while the fakes it was given by address are still alive. The address
    // opener and the test clock are static settings that would otherwise reach into the next test.
    host_.reset();
    Engine::Application::SetUrlOpener(nullptr);
    Data::Clock::SetForTests(nullptr);
  }

  // Starts the game on the fixture's storage and runs it past the splash.
  void Start() {
    // The old host must be gone before the fakes it points to are replaced below.
    host_.reset();
    // Services, ads and alerts are new at each start, so event counts and init keys belong to the
    // current launch alone. The attribution client, the country and the opened addresses carry
    // over.
    services_ = Platform::FakeServices();
    ads_ = Platform::FakeAds();
    // Set after the fake is replaced, because the assignment above would wipe it.
    ads_.advertiserId = advertiserId_;
    alerts_ = Platform::FakeAlerts();
    // Only the list of views is emptied, so an isAvailable flag set by a test before Start
    // survives. References to earlier views must not be used after this.
    webViews_.views.clear();
    App::HostConfig config;
    config.mode = App::RunMode::Headless;
    // The same folder at each start; this is what lets a second Start find the answers and
    // switches saved by the first.
    config.dataDir = dir_ + "/storage";
    config.seed = 3;
    config.quietLog = true;
    config.clients.Give<Platform::Services>(&services_);
    config.clients.Give<Platform::Attribution>(&attribution_);
    // The automatic player watches house videos for its hints; the fake's never end.
    if (!houseVideos_) config.clients.Give<Platform::Ads>(&ads_);
    config.clients.Give<Platform::Alerts>(&alerts_);
    config.clients.Give<Platform::WebViews>(&webViews_);
    config.clients.Give<Platform::Country>(&country_);
    host_ = std::make_unique<App::GameHost>(config);
    // An ASSERT in a helper returns from the helper only, so after a failed Start the test body
    // would still go on.
    ASSERT_TRUE(host_->ok()) << host_->error();
    // The host starts with the system's handler; the test records instead.
    Engine::Application::SetUrlOpener([this](const std::string& address) {
      // The lambda holds this fixture's address, which is why the destructor has to clear the
      // opener.
      opened_.push_back(address);
      return true;
    });
    host_->Frame();
    // Looked up again at each start, since the previous pointer died with the previous host.
    main_ = host_->scene().FindComponent<MainManager>();
    ASSERT_NE(main_, nullptr);
    // The limit of 400 frames is about 6.7 seconds at the 60 frames a second that Seconds counts
    // with; a start-up that hangs fails here instead of looping on.
    ASSERT_TRUE(host_->FramesUntil([&] { return main_->isStartUpDone(); }, 400));
    host_->Frame();
  }
  // Rounded to the nearest frame, so a float product just under a whole number does not lose one:
  // 0.25 s is 15 frames and 0.35 s is 21.
  void Seconds(float seconds) { host_->Frames(static_cast<int>(std::lround(seconds * 60.0f))); }
  // Presses at the object's centre on the screen, not on the object itself, so it must be laid out
  // and reachable there. The frame between press and release lets the game see them as two
  // separate events.
  void Tap(const Engine::GameObject& object) {
    const Engine::Vec2 at = object.GetComponent<Engine::RectTransform>()->screenRect().center();
    Engine::Input::PointerDown(at);
    host_->Frame();
    Engine::Input::PointerUp(at);
    host_->Frame();
  }
  // Plays of the clip that can be heard (sound switched off plays at volume 0).
  static int Plays(const std::string& clip) {
    // Counts over the history since the last ClearHistory, so a test clears it right before the
    // action it measures.
    const auto& history = Engine::Audio::history();
    return static_cast<int>(
        std::count_if(history.begin(), history.end(),
                      [&](const Engine::Audio::Played& p) { return p.clip == clip && p.volume > 0.0f; }));
  }
  // A null component counts as not shown, and so does an active object under an inactive parent.
  static bool Shown(const Engine::Component* component) {
    return component && component->gameObject()->activeInHierarchy();
  }
  TermsScreen::TermsScreenManager& terms() const { return *main_->termsScreenManager; }
  WebView::WebViewManager& web() const { return *main_->webViewManager; }
  NavScreen::SideMenuManager& menu() const { return *main_->navScreenManager->sideMenuManager; }
  Engine::GameObject& Button(const char* name) const { return *terms().footer->FindChild(name); }
  std::vector<std::string> Events() const { return services_.EventNames(); }
  int CountOf(const std::string& name) const {
    const auto names = Events();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }

  // Declaration order matters: dir_ is initialised from tempDir_, and the host comes after the
  // fakes so that it would also be destroyed before them.
  Testing::TempDir tempDir_;
  const std::string dir_ = tempDir_.path();
  Platform::FakeServices services_;
  Platform::FakeAttribution attribution_;
  Platform::FakeAds ads_;
  Platform::FakeAlerts alerts_;
  Platform::FakeWebViews webViews_;
  Platform::FakeCountrySource country_;
  std::vector<std::string> opened_;
  bool houseVideos_ = false;
  // No value and an empty string are different cases: without a value the help e-mail has no AdID
  // line, with an empty string it has the line with nothing after it.
  std::optional<std::string> advertiserId_;  // what the ad client reports at each start
  std::unique_ptr<App::GameHost> host_;
  MainManager* main_ = nullptr;
};

TEST_F(ConsentFixture, AFirstStartInTheRegionShowsTheTermsPageAroundItsWebPage) {
  Start();
  EXPECT_EQ(main_->navScreenManager->currentScreenState, ScreenState::TERMS_OR_CONSENT);
  EXPECT_TRUE(Shown(&terms()));
  EXPECT_FALSE(Shown(main_->navScreenManager)) << "the header waits for the answer";
  EXPECT_FALSE(Shown(main_->homeScreenManager));
  EXPECT_EQ(terms().titleText->text, "Terms & Conditions");
  EXPECT_EQ(terms().subText->text, "");
  // With position 0, rfind can match only at the very start, so a result of 0 means that the text
  // begins with these words. The same check is used throughout for texts and addresses.
  EXPECT_EQ(terms().footerText->text.rfind("Please read how Lexigrove works", 0), 0u);
  ASSERT_EQ(webViews_.views.size(), 1u);
  const Platform::FakeWebViews::View& view = webViews_.views[0];
  EXPECT_EQ(view.loads, std::vector<std::string>{Utils::WebPages::TermsPage()});
  EXPECT_NE(view.loads[0].find("/web/license.html"), std::string::npos) << "no site set: the shipped page";
  // Left, top, right, bottom: 5 pixels at the sides, the header above and the footer below.
  EXPECT_EQ(view.margins[0], 5);
  EXPECT_EQ(view.margins[2], 5);
  // Compared with the screen's own margins, which depend on its layout; the checks below make sure
  // that these are not simply zero.
  EXPECT_EQ(view.margins[1], terms().topMargin);
  EXPECT_EQ(view.margins[3], terms().bottomMargin);
  EXPECT_GT(terms().topMargin, 0);
  EXPECT_GT(terms().bottomMargin, 0);
  EXPECT_TRUE(view.visible);
  EXPECT_FALSE(view.options.transparent);
  EXPECT_TRUE(view.options.zoom);
  EXPECT_TRUE(web().background->activeInHierarchy()) << "the backdrop is behind the page";
  EXPECT_TRUE(ads_.initKeys.empty()) << "the ad client waits for the answer";
}

TEST_F(ConsentFixture, AcceptingBothPagesSavesSharingAllowedAndStartsTheAdClientWithIt) {
  Start();
  // The same footer button answers both pages; currentTermsPage tells which one the next tap is
  // for.
  Tap(Button("AcceptButton"));
  EXPECT_EQ(terms().currentTermsPage, TermsPage::AD_CONSENT);
  EXPECT_EQ(terms().titleText->text, "Ad Consent");
  EXPECT_EQ(terms().subText->text.rfind("This app personalizes", 0), 0u);
  ASSERT_EQ(webViews_.views.size(), 2u);
  EXPECT_FALSE(webViews_.views[0].open) << "the terms page closed before the next opened";
  EXPECT_EQ(webViews_.views[1].loads, std::vector<std::string>{Utils::WebPages::AdConsentPage()});
  EXPECT_EQ(CountOf("termsAndConditionsAccepted"), 1);
  EXPECT_FALSE(main_->dataManager->GetIsConsentDone()) << "nothing is saved before the second answer";

  Tap(Button("AcceptButton"));
  EXPECT_FALSE(Shown(&terms()));
  EXPECT_EQ(webViews_.openCount(), 0);
  EXPECT_FALSE(web().background->activeSelf());
  EXPECT_EQ(CountOf("adConsentAccepted"), 1);
  EXPECT_TRUE(ads_.consent);
  // One key means one initialisation: the ad client is started once, after the second answer and
  // not after each of them.
  EXPECT_EQ(ads_.initKeys.size(), 1u);
  EXPECT_TRUE(main_->dataManager->GetIsConsentDone());
  EXPECT_TRUE(main_->dataManager->GetIsDataSharingAllowed());
  EXPECT_EQ(main_->navScreenManager->currentScreenState, ScreenState::HOME);
  EXPECT_TRUE(Shown(main_->homeScreenManager));
  EXPECT_TRUE(Shown(main_->navScreenManager));

  // The next start uses the saved answer and asks nothing.
  Start();
  EXPECT_FALSE(Shown(&terms()));
  EXPECT_TRUE(webViews_.views.empty());
  // Start put a new fake in place, so this value is not a leftover of the first launch.
  EXPECT_TRUE(ads_.consent);
}

TEST_F(ConsentFixture, DecliningTheAdConsentSavesSharingRefusedAndStartsTheAdClientWithFalse) {
  Start();
  Tap(Button("AcceptButton"));
  Tap(Button("DeclineButton"));
  // Kept in a local, because Events builds a new list at each call and the iterator from find must
  // be compared with the end of the same list.
  const auto events = Events();
  const auto declined = std::find(events.begin(), events.end(), "adConsentDeclined");
  ASSERT_NE(declined, events.end());
  EXPECT_FALSE(ads_.consent);
  EXPECT_EQ(ads_.initKeys.size(), 1u);
  EXPECT_TRUE(main_->dataManager->GetIsConsentDone());
  EXPECT_FALSE(main_->dataManager->GetIsDataSharingAllowed());
  EXPECT_TRUE(Shown(main_->homeScreenManager));
  EXPECT_TRUE(alerts_.shown.empty());

  Start();
  EXPECT_FALSE(Shown(&terms()));
  // Fresh fake, same storage: the refusal has to come from disk, as no screen was shown to give it
  // again.
  EXPECT_FALSE(ads_.consent) << "the saved refusal is the ad client's consent";
}

// The consent screen's texts and the pages it shows speak of this game: no
// registration, no terms that are new on a first start, no settings that do
// not exist; the pages say what is sent and why, and name the settings
// dialog's button where the answer is changed.
TEST_F(ConsentFixture, TheConsentTextsAndPagesSayWhatIsSentAndWhereTheAnswerChanges) {
  Start();
  // Filled in the order in which the screens appear. Index 3 is used further down as the
  // ad-consent footer, so an entry added before it would shift that check to another text.
  std::vector<std::pair<std::string, std::string>> texts;  // where, what
  texts.emplace_back("terms footer", terms().footerText->text);
  // Declining first brings up the alert whose text is wanted; the terms page stays, so the Accept
  // tap below still moves on to the ad consent.
  Tap(Button("DeclineButton"));
  ASSERT_EQ(alerts_.shown.size(), 1u);
  texts.emplace_back("decline alert", alerts_.shown[0].message);
  alerts_.Dismiss();
  Tap(Button("AcceptButton"));
  ASSERT_EQ(terms().currentTermsPage, TermsPage::AD_CONSENT);
  texts.emplace_back("ad-consent sub-text", terms().subText->text);
  texts.emplace_back("ad-consent footer", terms().footerText->text);
  auto page = [](const std::string& name) {
    // Reads the shipped page from the assets folder. A file that cannot be opened gives an empty
    // string, which the ASSERT_FALSE checks below catch.
    std::ifstream in(std::string(LEXIGROVE_ASSETS_DIR) + "/web/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const std::string licensePage = page("license.html");
  const std::string consentPage = page("ad_consent.html");
  ASSERT_FALSE(licensePage.empty());
  ASSERT_FALSE(consentPage.empty());
  texts.emplace_back("license.html", licensePage);
  texts.emplace_back("ad_consent.html", consentPage);
  for (const auto& [where, text] : texts)
    for (const char* wrong : {"registration", "new terms", "Data Settings"})
      EXPECT_EQ(text.find(wrong), std::string::npos) << where << " speaks of \"" << wrong << "\"";

  // Where the answer changes: the settings dialog's button, by its own label.
  const Engine::GameObject* myData = main_->dialogsScreenManager->gameObject()->scene().Find("MyDataButton");
  ASSERT_NE(myData, nullptr);
  // Taken from the button itself, so when its label changes the pages and the footer have to
  // change with it.
  const std::string label = myData->GetComponentInChildren<Engine::Text>(true)->text;
  EXPECT_EQ(label, "My Data");
  for (const auto& [where, text] : {std::pair<std::string, std::string>{"ad-consent footer", texts[3].second},
                                    {"license.html", licensePage},
                                    {"ad_consent.html", consentPage}}) {
    // The label must come after the first "Settings", as in "Settings > My Data"; a text that
    // names them only in the other order fails. Without "Settings" the second search is not run.
    const std::size_t settings = text.find("Settings");
    EXPECT_TRUE(settings != std::string::npos && text.find(label, settings) != std::string::npos)
        << where << " does not say where the answer changes";
  }
  // What is sent, in the player's words: the game's events and the install identifier.
  for (const std::string& text : {licensePage, consentPage})
    for (const char* sent : {"tutorial", "daily challenge", "solved", "run out of time", "hints used",
                             "spins", "videos watched", "install identifier"})
      EXPECT_NE(text.find(sent), std::string::npos) << "the pages do not say that \"" << sent << "\" is sent";
}

TEST_F(ConsentFixture, DecliningTheTermsShowsOneAlertAtATimeAndThePageStays) {
  Start();
  Tap(Button("DeclineButton"));
  ASSERT_EQ(alerts_.shown.size(), 1u);
  // The title is an optional left without a value, not an empty string.
  EXPECT_FALSE(alerts_.shown[0].title);
  EXPECT_EQ(alerts_.shown[0].message, "You need to accept the terms to play Lexigrove.");
  EXPECT_EQ(alerts_.shown[0].buttonTitle, std::optional<std::string>("OK"));
  // A second refusal while the alert is still up adds no second alert.
  terms().OnDeclineButtonClicked();
  EXPECT_EQ(alerts_.shown.size(), 1u);
  alerts_.Dismiss();
  Tap(Button("DeclineButton"));
  EXPECT_EQ(alerts_.shown.size(), 2u) << "declining twice shows the alert twice";
  // Two taps and one direct call give three events but only two alerts: the refusal is reported
  // even when the alert is held back.
  EXPECT_EQ(CountOf("termsAndConditionsDecline"), 3);
  EXPECT_TRUE(Shown(&terms()));
  EXPECT_EQ(terms().currentTermsPage, TermsPage::TERMS_AND_CONDITIONS);
  EXPECT_EQ(webViews_.views.size(), 1u);
  EXPECT_EQ(webViews_.openCount(), 1) << "the terms page stays open";
  EXPECT_FALSE(main_->dataManager->GetIsConsentDone());
}

TEST_F(ConsentFixture, LeavingOnTheAdConsentPageAsksAgainFromTheTermsPage) {
  Start();
  Tap(Button("AcceptButton"));
  ASSERT_EQ(terms().currentTermsPage, TermsPage::AD_CONSENT);
  // A second launch on the same storage, with the first question answered and the second not.
  // Nothing was saved in between, so the questions begin again at the terms page.
  Start();
  EXPECT_TRUE(Shown(&terms()));
  EXPECT_EQ(terms().currentTermsPage, TermsPage::TERMS_AND_CONDITIONS);
  EXPECT_TRUE(ads_.initKeys.empty());
}

TEST_F(ConsentFixture, OutsideTheRegionNoScreenShowsAndSharingIsSavedAsAllowed) {
  // Must come before Start, which hands this source to the host and runs the start-up that decides
  // whether to ask.
  country_.locale.country = "US";
  Start();
  EXPECT_FALSE(Shown(&terms()));
  EXPECT_TRUE(webViews_.views.empty());
  EXPECT_TRUE(main_->dataManager->GetIsConsentDone());
  EXPECT_TRUE(main_->dataManager->GetIsDataSharingAllowed());
  EXPECT_TRUE(ads_.consent);
  EXPECT_TRUE(Shown(main_->homeScreenManager));
}

TEST_F(ConsentFixture, WithoutAWebViewTheScreenStillAnswers) {
  // Start empties the fake's views but leaves this flag alone, so the game runs without a web view
  // and both answers must still be taken from the footer.
  webViews_.isAvailable = false;
  Start();
  Tap(Button("AcceptButton"));
  Tap(Button("AcceptButton"));
  EXPECT_TRUE(main_->dataManager->GetIsConsentDone());
  EXPECT_TRUE(Shown(main_->homeScreenManager));
}

TEST_F(ConsentFixture, ALoadedPageHasItsLinksRewrittenAndItsMessagesHandled) {
  Start();
  Platform::FakeWebViews::View& view = webViews_.views[0];
  EXPECT_TRUE(view.scripts.empty()) << "the scripts wait for the page to load";
  // Stands for the page's load event; the link script is run in answer to it, so sending it
  // earlier would find no page to change.
  webViews_.FinishLoad();
  EXPECT_EQ(view.scripts, std::vector<std::string>{WebView::WebViewManager::kLinkRewriteScript});
  EXPECT_EQ(web().currentPageType(), "") << "a consent page has the empty type";

  webViews_.SendMessage("https://example.org/privacy?x=1");
  webViews_.SendMessage("http://example.org/");
  webViews_.SendMessage("mailto:support@lexigrove.example");
  webViews_.SendMessage("httpfoo:evil");
  webViews_.SendMessage("javascript:alert(1)");
  webViews_.SendMessage("");
  EXPECT_EQ(opened_, (std::vector<std::string>{"https://example.org/privacy?x=1", "http://example.org/"}));
  EXPECT_TRUE(view.open) << "the page stays";
  EXPECT_EQ(webViews_.views.size(), 1u);

  // The back key leaves the app from a consent page.
  Engine::Input::BackKey();
  host_->Frame();
  EXPECT_FALSE(host_->running());
}

TEST_F(ConsentFixture, TheMoreAppsPageGetsItsBackLinkAndTheBackKeyClosesItOnceLoaded) {
  country_.locale.country = "US";
  Start();
  // The address holds spaces in its path and in its query, and both must arrive as %20. The four
  // zeros are the margins, and the last argument is the page type that decides about the back link
  // and the back key.
  web().LoadPage("file:///pages/more apps/indexWK.html?app=a b", 0, 0, 0, 0, "moreapps");
  Platform::FakeWebViews::View& view = *webViews_.last();
  EXPECT_EQ(view.loads, std::vector<std::string>{"file:///pages/more%20apps/indexWK.html?app=a%20b"});
  for (int margin : view.margins) EXPECT_EQ(margin, 0);

  // Before the page has loaded the back key still quits.
  Engine::Input::BackKey();
  host_->Frame();
  EXPECT_FALSE(host_->running());

  // The back key stopped the host, so the rest of the test needs a new one.
  Start();
  web().LoadPage(Utils::WebPages::MoreAppsPage(), 0, 0, 0, 0, "moreapps");
  webViews_.FinishLoad();
  // Both scripts, in this order; the consent page above, with its empty type, got only the first.
  EXPECT_EQ(webViews_.last()->scripts, (std::vector<std::string>{WebView::WebViewManager::kLinkRewriteScript,
                                                                 WebView::WebViewManager::kBackLinkScript}));
  EXPECT_EQ(web().currentPageType(), "moreapps");
  Engine::Input::BackKey();
  host_->Frame();
  EXPECT_TRUE(host_->running()) << "the back key closed the page instead";
  // An empty type after closing puts the back key back to its usual meaning, leaving the app.
  EXPECT_EQ(web().currentPageType(), "");
  EXPECT_EQ(web().webViewHolder, nullptr);
  EXPECT_FALSE(web().background->activeSelf());
  EXPECT_EQ(webViews_.openCount(), 0);

  // The page's own back link closes it too; a late message of a closed page does nothing.
  web().LoadPage(Utils::WebPages::MoreAppsPage(), 0, 0, 0, 0, "moreapps");
  webViews_.FinishLoad();
  // The word sent by the page's back link. It is a command to close and must not be treated as an
  // address.
  webViews_.SendMessage("exit");
  host_->Frame();
  EXPECT_EQ(web().currentPageType(), "");
  EXPECT_EQ(webViews_.openCount(), 0);
  webViews_.SendMessage("https://example.org/");
  // No address was opened in the whole test, so the late link of the closed page was dropped.
  EXPECT_TRUE(opened_.empty());
}

// --- The side menu ---

class MenuFixture : public ConsentFixture {
 protected:
  // Starts the host for each menu test, so a test that needs another client or setting at start-up
  // has to call Start again itself.
  void SetUp() override {
    country_.locale.country = "US";
    Start();
  }
  // Opens the menu by its button and waits until it has fully opened.
  void OpenMenu() {
    Tap(*main_->navScreenManager->animatedMenuButton->button->gameObject());
    // Waits for both conditions, because the menu is shown well before it has finished opening and
    // a close request in that time is not taken.
    ASSERT_TRUE(host_->FramesUntil([&] { return menu().isShown() && !menu().isTransitioning; }, 120));
  }
  Engine::GameObject& CloseButton() const { return *menu().menuRect->gameObject()->FindChild("CloseButton"); }
};

TEST_F(MenuFixture, TheMenuButtonTicksAndTheMenuOpensAQuarterSecondLater) {
  NavScreen::AnimatedMenuButton& button = *main_->navScreenManager->animatedMenuButton;
  Platform::CountingHaptics haptics;
  // Puts the counter in place of the platform's haptics for as long as this object lives.
  Platform::ScopedHapticsClient scoped(haptics);
  Engine::Audio::ClearHistory();
  EXPECT_FALSE(Shown(&menu()));
  const Engine::Vec2 at =
      button.button->gameObject()->GetComponent<Engine::RectTransform>()->screenRect().center();
  Engine::Input::PointerDown(at);
  host_->Frame();
  Engine::Input::PointerUp(at);
  host_->Frame();
  EXPECT_EQ(haptics.selectionRequests(), 1);
  EXPECT_EQ(Plays("click"), 0) << "the menu button gives no click";
  EXPECT_FALSE(Shown(button.button)) << "the static icon cannot be tapped while the bars are out";
  // The 12 frames here and the 6 below put the two checks on either side of the quarter second
  // after the tap: the menu is still closed at about 0.2 s and open at about 0.3 s.
  Seconds(0.2f);
  EXPECT_FALSE(menu().isShown());
  Seconds(0.1f);
  EXPECT_TRUE(menu().isShown());
  EXPECT_EQ(Plays("side_menu_show"), 1);
  EXPECT_FALSE(Shown(button.button)) << "the bars stay out while the menu is open";

  // Closing has to wait for the end of the opening, or HideMenu would have no effect.
  ASSERT_TRUE(host_->FramesUntil([&] { return !menu().isTransitioning; }, 60));
  menu().HideMenu();
  Seconds(0.25f);
  EXPECT_FALSE(menu().isShown());
  EXPECT_FALSE(Shown(&menu()));
  Seconds(0.4f);
  EXPECT_TRUE(Shown(button.button)) << "the bars came back after the menu closed";
  // The bar must be back at its resting place before it is hidden, or the next opening would start
  // from the wrong position.
  EXPECT_FLOAT_EQ(button.topImageRect->anchoredPosition.x, 0.0f);
  EXPECT_FALSE(Shown(button.topImageRect));
}

TEST_F(MenuFixture, TheEntriesLandOneAfterAnotherAndTheMenuTakesACloseRequestAfterwards) {
  // The first three entries in their order, the later additions below them.
  std::vector<std::string> labels;
  // The order matters beyond this test: others pick entries by index, with 0 for Help, 1 for More
  // Apps and 2 for Settings.
  for (const NavScreen::SideMenuButton* entry : menu().sideMenuButtonList)
    labels.push_back(entry->textLabel->text);
  EXPECT_EQ(labels,
            (std::vector<std::string>{"Help", "More Apps", "Settings", "Statistics", "Accessibility"}));
  const std::size_t n = labels.size();
  const auto& first = *menu().sideMenuButtonList[0];
  const auto& second = *menu().sideMenuButtonList[1];
  // A positive difference puts the second entry below the first, since y grows upwards.
  EXPECT_FLOAT_EQ(first.shownPos.y - second.shownPos.y, 110.0f);
  // Hidden means one full canvas width to the side of the menu.
  EXPECT_FLOAT_EQ(first.hiddenPos.x, menu().menuRect->canvasRect().width);

  // Frames of 1/100 s: entry i lands at 0.4 + 0.05 i s (0.4, 0.45 and 0.5 s
  // for the first three), the close text 0.05 s after the last.
  menu().ShowMenu();
  auto landed = [&](const NavScreen::SideMenuButton& entry) {
    return std::abs(entry.uiRect->anchoredPosition.x - entry.shownPos.x) < 0.01f;
  };
  // -1 marks an entry that has not landed; only the first frame at its place is recorded, so later
  // frames cannot overwrite the time.
  std::vector<float> landings(n, -1.0f);
  float openAt = -1.0f;
  for (int frame = 1; frame <= 100; ++frame) {
    // A frame length of 0.01 s instead of the usual one, so the frame number divided by 100 is the
    // time since ShowMenu.
    host_->Frame(0.01f);
    for (std::size_t i = 0; i < n; ++i)
      if (landings[i] < 0 && landed(*menu().sideMenuButtonList[i]))
        landings[i] = static_cast<float>(frame) * 0.01f;
    if (openAt < 0 && !menu().isTransitioning) openAt = static_cast<float>(frame) * 0.01f;
  }
  for (std::size_t i = 0; i < n; ++i)
    EXPECT_NEAR(landings[i], 0.40f + 0.05f * static_cast<float>(i), 0.015f) << labels[i];
  // With five entries the last lands at 0.60 s and the menu is open at 0.65 s. The tolerance of
  // 0.015 s allows one frame either way, and the 100 frames leave room to spare.
  EXPECT_NEAR(openAt, 0.40f + 0.05f * static_cast<float>(n), 0.015f);
  EXPECT_EQ(menu().menuRect->anchoredPosition.x, 0.0f);

  // Closing puts everything back at its hidden place for the next opening.
  menu().HideMenu();
  Seconds(0.3f);
  for (const NavScreen::SideMenuButton* entry : menu().sideMenuButtonList)
    EXPECT_EQ(entry->uiRect->anchoredPosition.x, entry->hiddenPos.x);
  EXPECT_EQ(menu().closeMenuTextRect->anchoredPosition.x, menu().closeMenuTextHiddenPos.x);
}

TEST_F(MenuFixture, AnEntryPressedWhileOpeningActsButTheMenuStaysOpen) {
  menu().ShowMenu();
  // Well before the 0.65 s at which the menu is fully open, so the entry is pressed during the
  // opening.
  Seconds(0.3f);
  ASSERT_TRUE(menu().isTransitioning);
  // This entry lands at 0.45 s and is still sliding, so its handler is called directly instead of
  // tapping a moving target.
  menu().sideMenuButtonList[1]->OnButtonClicked();  // More Apps
  ASSERT_NE(webViews_.last(), nullptr) << "the entry's action ran";
  EXPECT_EQ(webViews_.last()->loads, std::vector<std::string>{Utils::WebPages::MoreAppsPage()});
  // Brings the time to 0.9 s, past the end of the opening, so a close request that was only
  // postponed would have shown by now.
  Seconds(0.6f);
  EXPECT_TRUE(menu().isShown()) << "the close request came while the menu was opening";
  EXPECT_FALSE(menu().isTransitioning);
}

TEST_F(MenuFixture, TheShadeClosesSilentlyTheCloseControlsTickAndAnEntryClicksAndTicks) {
  Platform::CountingHaptics haptics;
  Platform::ScopedHapticsClient scoped(haptics);
  struct Way {
    const char* name;
    int clicks, ticks;
  };
  for (const Way way :
       {Way{"shade", 0, 0}, Way{"close button", 0, 1}, Way{"close text", 0, 1}, Way{"entry", 1, 1}}) {
    // Opened before the counters are reset, because the menu button gives a tick of its own that
    // must not be counted.
    OpenMenu();
    haptics.Reset();
    Engine::Audio::ClearHistory();
    const std::string name = way.name;
    if (name == "shade") {
      const Engine::Rect shade =
          menu().backgroundImage->gameObject()->GetComponent<Engine::RectTransform>()->screenRect();
      // A point 20 pixels inside the shade's left edge at half its height, not the centre that Tap
      // would use.
      const Engine::Vec2 left{shade.x + 20.0f, shade.y + shade.height * 0.5f};
      Engine::Input::PointerDown(left);
      host_->Frame();
      Engine::Input::PointerUp(left);
      host_->Frame();
    } else if (name == "close button") {
      Tap(CloseButton());
    } else if (name == "close text") {
      Tap(*menu().closeMenuTextRect->gameObject());
    } else {
      // Without a network the entry opens no page, so only its click, its tick and the closing of
      // the menu are measured.
      Engine::Device::SetInternetReachability(Engine::NetworkReachability::NotReachable);
      Tap(*menu().sideMenuButtonList[1]->gameObject());
    }
    EXPECT_EQ(Plays("click"), way.clicks) << way.name;
    EXPECT_EQ(haptics.selectionRequests(), way.ticks) << way.name;
    // Each way of closing plays the hide sound once, whatever its own click and tick are.
    EXPECT_EQ(Plays("side_menu_hide"), 1) << way.name;
    ASSERT_TRUE(host_->FramesUntil([&] { return !menu().isShown(); }, 60)) << way.name;
    Seconds(0.5f);  // the menu button's bars come back
  }
  EXPECT_TRUE(webViews_.views.empty()) << "More Apps without a network opens nothing";
}

TEST_F(MenuFixture, MoreAppsOpensTheShippedPageWithTheAppsIdentifier) {
  // Set here and not assumed, since the test above switches the network off.
  Engine::Device::SetInternetReachability(Engine::NetworkReachability::ReachableViaCarrier);
  OpenMenu();
  Tap(*menu().sideMenuButtonList[1]->gameObject());
  ASSERT_NE(webViews_.last(), nullptr);
  const std::string address = webViews_.last()->loads.at(0);
  EXPECT_NE(address.find("/web/indexWK.html?app=com.lexigrove.game"), std::string::npos) << address;
  EXPECT_EQ(address.rfind("file://", 0), 0u);
}

TEST_F(MenuFixture, TheHelpEntryHandsAPreparedEmailToTheSystem) {
  // A fixed time lets the body's time line be compared as plain text.
  Data::Clock::SetForTests([] { return std::int64_t{1798034709}; });  // 2026-12-23 14:05:09 UTC
  const std::string version = Engine::Application::version();
  EXPECT_EQ(menu().HelpEmailSubject(), "Lexigrove - Linux - Support (v" + version + ")")
      << "the subject names the platform that runs";
  ASSERT_FALSE(ads_.advertiserId);
  const std::string body = menu().HelpEmailBody();
  // The whole body is compared, so this also shows that there is no AdID line when the ad client
  // reports no id and no FCMToken line before a token arrives.
  EXPECT_EQ(body, "App: Lexigrove (v" + version + ")\nOS: " + Engine::Device::operatingSystem() +
                      "\nModel: " + Engine::Device::model() + "\nTime (UTC): 12/23/2026 14:05:09 +00:00\n\n");

  OpenMenu();
  Tap(*menu().sideMenuButtonList[0]->gameObject());
  ASSERT_EQ(opened_.size(), 1u);
  const std::string& mail = opened_[0];
  EXPECT_EQ(
      mail.rfind("mailto:support@lexigrove.example?subject=Lexigrove%20-%20Linux%20-%20Support%20%28v", 0),
      0u)
      << mail;
  EXPECT_NE(mail.find("&body=App%3A%20Lexigrove%20%28v"), std::string::npos) << mail;
  // The body is percent-encoded throughout: a line break becomes %0A, a colon %3A, a slash %2F.
  // The plus sign of the time zone must become %2B, as some readers take a bare plus for a space.
  EXPECT_NE(mail.find("%0ATime%20%28UTC%29%3A%2012%2F23%2F2026%2014%3A05%3A09%20%2B00%3A00%0A%0A"),
            std::string::npos)
      << mail;
  EXPECT_EQ(mail.find(' '), std::string::npos);
  EXPECT_EQ(mail.find('\n'), std::string::npos);
}

TEST_F(ConsentFixture, TheHelpEmailCarriesAnEmptyAdvertisingIdButNoEmptyPushToken) {
  country_.locale.country = "US";
  // Start copies this into the new ad client, so it must be set first. That is why this test uses
  // ConsentFixture: MenuFixture would already have started the game.
  advertiserId_ = "";
  Start();
  NavScreen::SideMenuManager& sideMenu = *main_->navScreenManager->sideMenuManager;
  ASSERT_EQ(main_->adsManager->advertisingID(), std::optional<std::string>(""));
  main_->firebaseManager->MessagingOnTokenReceived("");
  std::string body = sideMenu.HelpEmailBody();
  // The time line follows the empty AdID line directly, so the empty push token left no line
  // behind.
  EXPECT_NE(body.find("\nAdID: \nTime (UTC): "), std::string::npos) << body;
  EXPECT_EQ(body.find("FCMToken"), std::string::npos) << body;
  main_->firebaseManager->MessagingOnTokenReceived("fcm-token-1");
  body = sideMenu.HelpEmailBody();
  // The order of the lines is part of the check: advertising id, push token, time.
  EXPECT_NE(body.find("\nAdID: \nFCMToken: fcm-token-1\nTime (UTC): "), std::string::npos) << body;
}

// --- The settings dialog ---

TEST_F(MenuFixture, TheSettingsEntryOpensTheSettingsDialogShowingTheSavedSwitches) {
  // Switched before the dialog is opened, so the dialog has to show the current state and not a
  // default.
  main_->audioManager->ToggleIsSFXOn();  // sound off, haptics on
  OpenMenu();
  Tap(*menu().sideMenuButtonList[2]->gameObject());
  DialogsScreen::DialogsScreenManager& dialogs = *main_->dialogsScreenManager;
  DialogsScreen::SettingsDialog& settings = *dialogs.settingsDialog;
  ASSERT_TRUE(host_->FramesUntil([&] { return dialogs.isShowingDialog; }, 60));
  EXPECT_TRUE(Shown(&settings));
  auto sprite = [](const DialogsScreen::SettingsToggleButton& toggle) {
    return toggle.gameObject()->GetComponent<Engine::Image>()->sprite;
  };
  EXPECT_FALSE(settings.soundToggleButton->isOn);
  EXPECT_EQ(sprite(*settings.soundToggleButton), settings.soundToggleButton->offSprite);
  EXPECT_TRUE(settings.hapticFeedbackToggleButton->isOn);
  EXPECT_EQ(sprite(*settings.hapticFeedbackToggleButton), settings.hapticFeedbackToggleButton->onSprite);
  // If both sprites were the same, the sprite checks above would pass in either state.
  EXPECT_NE(settings.soundToggleButton->onSprite, settings.soundToggleButton->offSprite);
}

TEST_F(MenuFixture, ASwitchSavesAtOnceAndItsClickAndTickFollowTheNewSetting) {
  Platform::CountingHaptics haptics;
  Platform::ScopedHapticsClient scoped(haptics);
  DialogsScreen::DialogsScreenManager& dialogs = *main_->dialogsScreenManager;
  DialogsScreen::SettingsDialog& settings = *dialogs.settingsDialog;
  dialogs.ShowSettingsDialog();
  Seconds(0.5f);
  const std::string stateFile = dir_ + "/storage/sdata/state.txt";
  auto saved = [&](const std::string& member) {
    std::ifstream in(stateFile);
    std::stringstream text;
    text << in.rdbuf();
    // Looks for the member followed by true in the state file; a value of false, a missing member
    // and a missing file all count as not on.
    return text.str().find("\"" + member + "\":true") != std::string::npos;
  };
  struct Press {
    DialogsScreen::SettingsToggleButton* toggle;
    bool on;
    int clicks, ticks;
  };
  // Sound off: a silent click and a tick; sound on again: both. Haptics off:
  // the click and no tick; on again: both.
  for (const Press press :
       {Press{settings.soundToggleButton, false, 0, 1}, Press{settings.soundToggleButton, true, 1, 1},
        Press{settings.hapticFeedbackToggleButton, false, 1, 0},
        Press{settings.hapticFeedbackToggleButton, true, 1, 1}}) {
    // Cleared for each press, so the counts belong to that press alone.
    Engine::Audio::ClearHistory();
    haptics.Reset();
    Tap(*press.toggle->gameObject());
    EXPECT_EQ(press.toggle->isOn, press.on);
    EXPECT_EQ(press.toggle->gameObject()->GetComponent<Engine::Image>()->sprite,
              press.on ? press.toggle->onSprite : press.toggle->offSprite);
    EXPECT_EQ(Plays("click"), press.clicks);
    EXPECT_EQ(haptics.selectionRequests(), press.ticks);
    const bool sound = press.toggle == settings.soundToggleButton;
    EXPECT_EQ(saved(sound ? "isSFXOn" : "isVibrationOn"), press.on) << "saved the moment it was switched";
  }
  // Switched off and the app closed: still off at the next start.
  Tap(*settings.soundToggleButton->gameObject());
  // Starts again from the same storage. The dialog references above belong to the old host and are
  // not used after this; main_ points into the new one.
  Start();
  EXPECT_FALSE(main_->audioManager->isSFXOn());
}

TEST_F(MenuFixture, TheExitAndDataButtonsClickAndTickAndOnlyTheDataButtonOpensTheDataPage) {
  Platform::CountingHaptics haptics;
  Platform::ScopedHapticsClient scoped(haptics);
  DialogsScreen::DialogsScreenManager& dialogs = *main_->dialogsScreenManager;
  DialogsScreen::SettingsDialog& settings = *dialogs.settingsDialog;
  dialogs.ShowSettingsDialog();
  Seconds(0.5f);
  Engine::Audio::ClearHistory();
  // The first half shows that the exit button only closes; the empty list of addresses below is
  // the difference from the data button.
  Tap(*settings.exitButton->gameObject());
  EXPECT_EQ(Plays("click"), 1);
  EXPECT_EQ(haptics.selectionRequests(), 1);
  Seconds(0.5f);
  EXPECT_FALSE(Shown(&settings));
  EXPECT_TRUE(opened_.empty());

  dialogs.ShowSettingsDialog();
  Seconds(0.5f);
  Engine::Audio::ClearHistory();
  haptics.Reset();
  Tap(*settings.myDataButton->gameObject());
  EXPECT_EQ(Plays("click"), 1);
  EXPECT_EQ(haptics.selectionRequests(), 1);
  EXPECT_TRUE(opened_.empty()) << "the page waits for the dialog and the cover to go";
  // Gives the dialog and its cover time to go; exactly one address must have been opened by then.
  Seconds(0.35f);
  ASSERT_EQ(opened_.size(), 1u);
  // No site in the settings: the game's own page, with the identifiers in its query.
  EXPECT_EQ(opened_[0].rfind(Utils::WebPages::ShippedPage("data-request.html") + "?adjustid=", 0), 0u)
      << opened_[0];
  // NONE stands in the query because the ad client reported no advertising id. The Adjust id
  // before it and the system name after it are not compared.
  EXPECT_NE(opened_[0].find("&idfa=NONE&package=com.lexigrove.game&os="), std::string::npos) << opened_[0];
}

TEST_F(MenuFixture, TheAutomaticPlayerLooksIntoTheMenuAndTheSettingsAndLeavesThemAsTheyWere) {
  houseVideos_ = true;
  // SetUp has already started a host with the fake ad client, so the new flag takes effect only
  // with another start.
  Start();
  App::AutoPlayer player(host_->scene(), 4);
  bool menuSeen = false, settingsSeen = false;
  // The loop ends when the player is done or has failed; the frame limit, about 333 seconds of
  // play at 60 frames a second, stops a player that gets stuck.
  for (int frame = 0; frame < 20000 && !player.done() && !player.failed(); ++frame) {
    // The player acts before the frame, so that the frame can process what it did.
    player.BeforeFrame();
    host_->Frame();
    // Gathered over all frames, because the menu must be closed again at the end and a single look
    // would miss it.
    menuSeen = menuSeen || menu().isShown();
    settingsSeen = settingsSeen || Shown(main_->dialogsScreenManager->settingsDialog);
  }
  EXPECT_TRUE(player.done());
  EXPECT_TRUE(menuSeen);
  EXPECT_TRUE(settingsSeen);
  EXPECT_TRUE(main_->audioManager->isSFXOn()) << "flipped off and on again";
  EXPECT_FALSE(menu().isShown());
}

TEST_F(ConsentFixture, TheAutomaticPlayerAcceptsTheConsentScreen) {
  houseVideos_ = true;
  // The country is still the fixture's Germany, so the player meets the consent screen first.
  Start();
  App::AutoPlayer player(host_->scene(), 1);
  for (int frame = 0; frame < 6000 && !player.done() && !player.failed(); ++frame) {
    player.BeforeFrame();
    host_->Frame();
  }
  EXPECT_TRUE(player.done());
  EXPECT_TRUE(main_->dataManager->GetIsConsentDone());
  EXPECT_TRUE(main_->dataManager->GetIsDataSharingAllowed());
  // One event for each page: the player answered each question once, without declining or starting
  // over.
  EXPECT_EQ(CountOf("termsAndConditionsAccepted"), 1);
  EXPECT_EQ(CountOf("adConsentAccepted"), 1);
}

}  // namespace
