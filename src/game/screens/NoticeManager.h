#pragma once
// What the game has to tell the player outside the screens' own texts: a
// small notice near the bottom that fades in, stays a few seconds and fades
// out without taking a touch (progress that cannot be saved, a hint that no
// video can earn today), and the error
// screen that covers everything when the game cannot start. Sits on the
// object "Notices", a canvas of its own above every other.
//
//   Notices          Canvas (sorting order above the header), NoticeManager
//     SafeArea/Notice CanvasGroup; Panel, Text
//     ErrorScreen    Backdrop (takes every touch), Title, Detail, Hint
#include <set>
#include <string>

#include "engine/Behaviour.h"
#include "engine/UI.h"

namespace Lexigrove::UICanvas {

class NoticeManager : public Engine::Behaviour {
 public:
  static constexpr float kNoticeFadeSeconds = 0.3f;
  static constexpr float kNoticeShowSeconds = 5.0f;
  // A short notice: the answer to a tap, read at a glance.
  static constexpr float kNoticeShortSeconds = 2.5f;

  // Found at creation.
  Engine::GameObject* notice = nullptr;
  Engine::CanvasGroup* noticeGroup = nullptr;
  Engine::Text* noticeText = nullptr;
  Engine::GameObject* errorScreen = nullptr;
  Engine::Text* errorTitle = nullptr;
  Engine::Text* errorDetail = nullptr;

  void Awake() override;
  void Update() override;

  // Shows the notice with this text for that many seconds (fades included),
  // in place of any notice on show.
  void Show(const std::string& text, float seconds = kNoticeShowSeconds);
  // Shows the notice with this text, unless a notice of the same kind was
  // shown already in this run. True when it is shown now.
  bool ShowOnce(const std::string& kind, const std::string& text);
  bool isNoticeShowing() const;

  // Covers the screen with the error screen; it stays until the app ends.
  void ShowError(const std::string& title, const std::string& detail);
  bool isErrorShowing() const;

 private:
  std::set<std::string> shownKinds_;
  double noticeShownAt_ = 0.0;
  float noticeSeconds_ = kNoticeShowSeconds;
};

}  // namespace Lexigrove::UICanvas
