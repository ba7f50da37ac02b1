#pragma once
// Forward declarations of every long-lived manager, so that headers can hold
// the plain, non-owning pointers by which managers reach each other.

namespace Lexigrove {
class MainManager;
class CameraManager;
}  // namespace Lexigrove
namespace Lexigrove::Data {
class DataManager;
}
namespace Lexigrove::Frbs {
class FirebaseManager;
}
namespace Lexigrove::Adjst {
class AdjustManager;
}
namespace Lexigrove::Alerts {
class AlertsManager;
}
namespace Lexigrove::Audio {
class AudioManager;
}
namespace Lexigrove::Vibration {
class VibrationManager;
}
namespace Lexigrove::Ads {
class AdsManager;
}
namespace Lexigrove::WebView {
class WebViewManager;
}
namespace Lexigrove::UICanvas {
class UICanvasManager;
class NoticeManager;
}  // namespace Lexigrove::UICanvas
namespace Lexigrove::TermsScreen {
class TermsScreenManager;
}
namespace Lexigrove::DialogsScreen {
class DialogsScreenManager;
}
namespace Lexigrove::NavScreen {
class NavScreenManager;
class SideMenuManager;
}  // namespace Lexigrove::NavScreen
namespace Lexigrove::Stats {
class StatsManager;
class StatisticsScreenManager;
}  // namespace Lexigrove::Stats
namespace Lexigrove::HomeScreen {
class HomeScreenManager;
}
namespace Lexigrove::LevelWinScreen {
class LevelWinScreenManager;
}
namespace Lexigrove::Splash {
class SplashScreenManager;
}
namespace Lexigrove::Access {
class AccessManager;
}
namespace Lexigrove::GameScreen {
class GameScreenManager;
class GridManager;
class GridLetter;
class GridSelectionLines;
class SelectionLine;
class GridHighlightLines;
class HighlightLine;
class WordbankManager;
class WordItem;
class ClockManager;
class TutorialManager;
class HighlightButton;
class SpinButton;
}  // namespace Lexigrove::GameScreen
