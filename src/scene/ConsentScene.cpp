// The in-app web page's backdrop and the terms and consent screen.
//
//   WebViewManager             WebViewManager
//     Background               a world backdrop over the play screen, scaled to the camera's view
//     Container                parent of the page's holder object
//
//   TermsScreen                Canvas, TermsScreenManager
//     SafeArea                 SafeAreaFitter
//       Header                 Backdrop, TitleText, SubText
//       Footer                 Backdrop, Rule, FooterText, AcceptButton, DeclineButton
#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/Scene.h"
#include "game/consent/TermsScreenManager.h"
#include "game/consent/WebViewManager.h"
#include "game/core/MainManager.h"
#include "game/core/ObjectNames.h"
#include "game/device/AudioManager.h"
#include "game/device/VibrationManager.h"
#include "scene/ScreenContent.h"
#include "scene/Theme.h"

namespace Lexigrove::SceneContent {
namespace {

// Above the play screen's world drawables, below the splash.
constexpr int kOrderWebBackdrop = 4000;
constexpr float kTermsHeaderHeight = 330.0f;
constexpr float kTermsFooterHeight = 640.0f;

// The title sits in the middle of the bar when the page has no sub-text,
// and above the sub-text when it has one.
class TermsHeaderLayout : public Engine::Behaviour {
 public:
  void Awake() override {
    Engine::GameObject* header = gameObject()->FindChild(Names::Path(Names::kSafeArea, Names::kHeader));
    if (!header) return;
    title_ = header->FindChild("TitleText")->GetComponent<Engine::RectTransform>();
    sub_ = header->FindChild("SubText")->GetComponent<Engine::Text>();
  }
  void Update() override {
    if (!title_ || !sub_) return;
    title_->anchoredPosition.y = sub_->text.empty() ? 0.0f : 88.0f;
  }

 private:
  Engine::RectTransform* title_ = nullptr;
  Engine::Text* sub_ = nullptr;
};

// A button of the screen: the click and the tick, then the screen's handler.
void BindButton(Engine::GameObject& button, TermsScreen::TermsScreenManager& terms, bool accept) {
  button.GetComponent<Engine::Button>()->onClick = [&terms, accept] {
    if (MainManager* main = terms.mainManager) {
      if (main->audioManager) main->audioManager->PlayClick();
      if (main->vibrationManager) main->vibrationManager->VibrateSoft();
    }
    if (accept) {
      terms.OnAcceptButtonClicked();
    } else {
      terms.OnDeclineButtonClicked();
    }
  };
}

}  // namespace

void BuildWebView(Engine::Scene& scene) {
  Engine::GameObject& manager = scene.CreateObject(Names::kWebViewManager);
  Engine::GameObject& background = manager.CreateChild(Names::kBackground);
  // One world unit square, scaled to the camera's view by the manager.
  auto& backdrop = background.AddComponent<Engine::SpriteRenderer>("ui_fill", Engine::Vec2{1.0f, 1.0f});
  // The warm paper of the game frames the white page.
  backdrop.color = Theme::kPlayBackground;
  backdrop.sortingOrder = kOrderWebBackdrop;
  manager.CreateChild(Names::kContainer);
  manager.AddComponent<WebView::WebViewManager>();
}

void BuildTermsScreen(Engine::GameObject& canvas) {
  Engine::GameObject& screen = Ui::Stretched(canvas, "TermsScreen");
  screen.AddComponent<Engine::Canvas>().referenceResolution = {1080, 1920};

  Engine::GameObject& safeArea = Ui::SafeArea(screen);
  Engine::GameObject& header = safeArea.CreateChild(Names::kHeader);
  header.AddComponent<Engine::RectTransform>().Set({0, 1}, {1, 1}, {0.5f, 1.0f}, {0, 0},
                                                   {0, kTermsHeaderHeight});
  Ui::AddImage(header, "", Theme::kHeader).raycastTarget = true;
  // The bar's colour runs on up behind a notch.
  Engine::GameObject& headerBackdrop = header.CreateChild("Backdrop");
  headerBackdrop.AddComponent<Engine::RectTransform>().Set({0, 1}, {1, 1}, {0.5f, 0.0f}, {0, 0}, {0, 400});
  Ui::AddImage(headerBackdrop, "", Theme::kHeader);
  Engine::GameObject& title = Ui::Element(header, "TitleText", {0.5f, 0.5f}, {0, 0}, {960, 110});
  Engine::Text& titleText = Ui::AddText(title, "", Theme::kFontDisplay, 84.0f, Theme::kInkOnDark);
  titleText.shrinkToFit = true;
  Engine::GameObject& sub = Ui::Element(header, "SubText", {0.5f, 0.5f}, {0, -52}, {900, 150});
  Engine::Text& subText = Ui::AddText(sub, "", Theme::kFontMedium, 38.0f, Theme::kInkOnDark.WithAlpha(0.88f));
  subText.wrap = true;
  subText.shrinkToFit = true;
  subText.minFontSize = 28.0f;

  Engine::GameObject& footer = safeArea.CreateChild(Names::kFooter);
  footer.AddComponent<Engine::RectTransform>().Set({0, 0}, {1, 0}, {0.5f, 0.0f}, {0, 0},
                                                   {0, kTermsFooterHeight});
  Ui::AddImage(footer, "", Theme::kPlayBackground).raycastTarget = true;
  // And the footer's down behind a gesture bar.
  Engine::GameObject& footerBackdrop = footer.CreateChild("Backdrop");
  footerBackdrop.AddComponent<Engine::RectTransform>().Set({0, 0}, {1, 0}, {0.5f, 1.0f}, {0, 0}, {0, 400});
  Ui::AddImage(footerBackdrop, "", Theme::kPlayBackground);
  Engine::GameObject& rule = Ui::Element(footer, "Rule", {0.5f, 1.0f}, {0, 0}, {0, 4}, {0.5f, 1.0f});
  rule.GetComponent<Engine::RectTransform>()->Set({0, 1}, {1, 1}, {0.5f, 1.0f}, {0, 0}, {0, 4});
  Ui::AddImage(rule, "", Theme::kCardShadow);
  Engine::GameObject& footerTextObject =
      Ui::Element(footer, "FooterText", {0.5f, 1.0f}, {0, -150}, {900, 250});
  Engine::Text& footerText = Ui::AddText(footerTextObject, "", Theme::kFontMedium, 36.0f, Theme::kInk);
  footerText.wrap = true;
  footerText.shrinkToFit = true;
  footerText.minFontSize = 26.0f;
  footerText.lineSpacing = 1.25f;

  Engine::GameObject& accept = Ui::Element(footer, "AcceptButton", {0.5f, 0.0f}, {0, 268}, {680, 150});
  Ui::AddButton(accept, "ui_button_primary", "Accept", 60.0f);
  Engine::GameObject& decline = Ui::Element(footer, "DeclineButton", {0.5f, 0.0f}, {0, 112}, {520, 110});
  Ui::AddImage(decline, "", Theme::kCard.WithAlpha(0.0f)).raycastTarget = true;
  decline.AddComponent<Engine::Button>().pressedColor = {0.7f, 0.7f, 0.7f, 1.0f};
  Engine::GameObject& declineLabel = Ui::Stretched(decline, "Label");
  Ui::AddText(declineLabel, "Decline", Theme::kFontBold, 46.0f, Theme::kInkSoft);

  auto& terms = screen.AddComponent<TermsScreen::TermsScreenManager>();
  BindButton(accept, terms, true);
  BindButton(decline, terms, false);
  screen.AddComponent<TermsHeaderLayout>();
}

}  // namespace Lexigrove::SceneContent
