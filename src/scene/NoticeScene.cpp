// The notices' own canvas, above every other: the save notice and the error
// screen (see game/screens/NoticeManager.h).
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/core/ObjectNames.h"
#include "game/screens/NoticeManager.h"
#include "scene/ScreenContent.h"
#include "scene/Theme.h"

namespace Lexigrove::SceneContent {

// Builds one canvas with two separate branches: a notice plate inside the safe area that lets
// presses through, and an error screen stretched over the root that takes them. The notice, title
// and detail texts start empty; the hint alone has fixed wording. The manager sits on the root
// above both branches, and awake hooks wait for the first frame, so it wakes with the whole tree
// built.
void BuildNotices(Engine::Scene& scene) {
  Engine::GameObject& root = scene.CreateObject(Names::kNotices);
  Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
  canvas.referenceResolution = {1080, 1920};
  canvas.sortingOrder = Theme::kCanvasNotices;

  Engine::GameObject& safeArea = Ui::SafeArea(root);
  // The notice: a dark rounded plate low on the screen, no touch target.
  Engine::GameObject& notice =
      Ui::Element(safeArea, Names::kNotice, {0.5f, 0.0f}, {0, 24}, {960, 118}, {0.5f, 0.0f});
  // Set on the group, so it covers the plate and its text together.
  notice.AddComponent<Engine::CanvasGroup>().blocksRaycasts = false;
  Engine::GameObject& panel = Ui::Stretched(notice, "Panel");
  Ui::AddImage(panel, "", Theme::kInk.WithAlpha(0.9f), 40.0f);
  Engine::GameObject& text = Ui::Stretched(notice, "Text");
  // Insets keep the words off the rounded corners: the 960 x 118 plate leaves 880 x 94 for text.
  text.GetComponent<Engine::RectTransform>()->Stretch(40, 12, 40, 12);
  Engine::Text& label = Ui::AddText(text, "", Theme::kFontMedium, 36.0f, Theme::kInkOnDark);
  label.wrap = true;
  label.shrinkToFit = true;
  label.minFontSize = 24.0f;

  // The error screen covers the whole screen, not only the safe area.
  Engine::GameObject& error = Ui::Stretched(root, Names::kErrorScreen);
  Engine::GameObject& backdrop = Ui::Stretched(error, "Backdrop");
  Ui::AddImage(backdrop, "", Theme::kPlayBackground).raycastTarget = true;  // takes every touch
  Engine::GameObject& title = Ui::Element(error, Names::kTitle, {0.5f, 0.62f}, {0, 0}, {960, 160});
  Engine::Text& titleText = Ui::AddText(title, "", Theme::kFontBold, 72.0f, Theme::kTitleInk);
  titleText.wrap = true;
  titleText.shrinkToFit = true;
  // Anchors follow the canvas height but sizes are fixed: at 1920 the title's lower edge is at
  // 1110 and this box's top at 1093, so a taller box would run into the title.
  Engine::GameObject& detail = Ui::Element(error, Names::kDetail, {0.5f, 0.46f}, {0, 0}, {940, 420});
  Engine::Text& detailText = Ui::AddText(detail, "", Theme::kFontMedium, 40.0f, Theme::kInk);
  detailText.wrap = true;
  detailText.shrinkToFit = true;
  detailText.minFontSize = 20.0f;
  Engine::GameObject& hint = Ui::Element(error, "Hint", {0.5f, 0.28f}, {0, 0}, {940, 80});
  Engine::Text& hintText = Ui::AddText(hint, "Press Escape or close the window to quit.", Theme::kFontMedium,
                                       36.0f, Theme::kInkSoft);
  hintText.wrap = true;
  hintText.shrinkToFit = true;

  root.AddComponent<UICanvas::NoticeManager>();
}

}  // namespace Lexigrove::SceneContent
