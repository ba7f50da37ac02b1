/*
 * Holds scene object names as compile-time character arrays, with one helper that joins two of
 * them into a lookup path. Each array's text is its identifier without the leading k, and the list
 * runs alphabetically, ignoring case. The arrays are inline, so the files that include this header
 * share one definition of each. A mistyped constant fails to compile, whereas a mistyped string
 * literal would compile and simply not match.
 */
#pragma once
// The names of the scene objects that the scene content builds (src/scene)
// and the game's areas look up: one spelling for both sides.
#include <string>

namespace Lexigrove::Names {

// Changing a text here changes it for every user of the constant at once; a copy typed elsewhere
// as a literal would no longer match.
inline constexpr char kAccessManager[] = "AccessManager";
inline constexpr char kAdjustManager[] = "AdjustManager";
inline constexpr char kAdsManager[] = "AdsManager";
inline constexpr char kAlertsManager[] = "AlertsManager";
inline constexpr char kAnimatedMenuButton[] = "AnimatedMenuButton";
inline constexpr char kAudioManager[] = "AudioManager";
inline constexpr char kAwesomeButton[] = "AwesomeButton";
inline constexpr char kBackground[] = "Background";
inline constexpr char kButton[] = "Button";
inline constexpr char kCloseButton[] = "CloseButton";
inline constexpr char kCloseMenuText[] = "CloseMenuText";
inline constexpr char kConfetti[] = "Confetti";
inline constexpr char kCongratulationsText[] = "CongratulationsText";
inline constexpr char kContainer[] = "Container";
inline constexpr char kContinueButton[] = "ContinueButton";
inline constexpr char kCover[] = "Cover";
inline constexpr char kDailyChallengeButton[] = "DailyChallengeButton";
inline constexpr char kDataManager[] = "DataManager";
inline constexpr char kDetail[] = "Detail";
inline constexpr char kErrorScreen[] = "ErrorScreen";
inline constexpr char kExitButton[] = "ExitButton";
inline constexpr char kFirebaseManager[] = "FirebaseManager";
inline constexpr char kFocusCell[] = "FocusCell";
inline constexpr char kFocusRing[] = "FocusRing";
inline constexpr char kFooter[] = "Footer";
inline constexpr char kFoundCount[] = "FoundCount";
inline constexpr char kGameScreenManager[] = "GameScreenManager";
inline constexpr char kGearBig[] = "GearBig";
// Sorts between kGearBig and kGearSmall because case is ignored: "gears" comes before "gearsmall".
inline constexpr char kGears[] = "Gears";
inline constexpr char kGearSmall[] = "GearSmall";
inline constexpr char kGrid[] = "Grid";
inline constexpr char kHand[] = "Hand";
inline constexpr char kHapticFeedbackToggleButton[] = "HapticFeedbackToggleButton";
inline constexpr char kHateButton[] = "HateButton";
inline constexpr char kHeader[] = "Header";
inline constexpr char kHighlightButton[] = "HighlightButton";
inline constexpr char kLine[] = "Line";
inline constexpr char kLineCapEnd[] = "LineCapEnd";
inline constexpr char kLineCapStart[] = "LineCapStart";
inline constexpr char kMasks[] = "Masks";
inline constexpr char kMehButton[] = "MehButton";
inline constexpr char kMenu[] = "Menu";
inline constexpr char kMessage[] = "Message";
inline constexpr char kMyDataButton[] = "MyDataButton";
// Differs from kNotices by one letter, and both have types that convert to const char*, so
// swapping them compiles and names another object.
inline constexpr char kNotice[] = "Notice";
inline constexpr char kNotices[] = "Notices";
inline constexpr char kOutline[] = "Outline";
inline constexpr char kPlayLevelButton[] = "PlayLevelButton";
inline constexpr char kSafeArea[] = "SafeArea";
inline constexpr char kSoundToggleButton[] = "SoundToggleButton";
inline constexpr char kSpinButton[] = "SpinButton";
inline constexpr char kSplashLogo[] = "SplashLogo";
inline constexpr char kSplashScreenManager[] = "SplashScreenManager";
inline constexpr char kStartMark[] = "StartMark";
inline constexpr char kStartOverButton[] = "StartOverButton";
inline constexpr char kStatsManager[] = "StatsManager";
inline constexpr char kTheme[] = "Theme";
inline constexpr char kTitle[] = "Title";
inline constexpr char kUICanvas[] = "UICanvas";
inline constexpr char kUpdateButton[] = "UpdateButton";
inline constexpr char kVibrationManager[] = "VibrationManager";
inline constexpr char kWaitingCount[] = "WaitingCount";
inline constexpr char kWatchVideoButton[] = "WatchVideoButton";
inline constexpr char kWebViewManager[] = "WebViewManager";

// A path below an object: Path(kSafeArea, kHeader) is "SafeArea/Header".
inline std::string Path(const char* first, const char* second) {
  // The first operand must become a std::string, since two plain character pointers cannot be
  // added. Neither argument may be null. For a deeper path, pass a joined one as first:
  // Path(Path(kSafeArea, kHeader).c_str(), kTitle) gives "SafeArea/Header/Title".
  return std::string(first) + "/" + second;
}

}  // namespace Lexigrove::Names
