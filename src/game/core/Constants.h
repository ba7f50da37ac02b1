#pragma once
// Fixed values shared across the game: play-screen sizes in world units,
// daily-challenge defaults, the save-file location, the consent countries,
// ad placements, remote-configuration keys, attribution events and the
// shared enumerations.
#include <array>
#include <cstdint>
#include <string>

namespace Lexigrove::Utils {

class Constants {
 public:
  Constants() = delete;

  // Play-screen sizes, in world units at scale 1.
  static constexpr float GRID_BASE_WIDTH = 13.6f;
  static constexpr float GRID_BASE_HEIGHT = 16.0f;
  static constexpr float GRID_LETTER_BASE_WH = 2.27f;
  static inline const std::string GRID_EMPTY_CHARACTER = "*";
  static constexpr float SELECTION_LINE_BASE_WIDTH = 1.9f;
  static constexpr float SELECTION_LINE_START_END_PADDING = 0.1f;
  static constexpr float WORD_BANK_BASE_WIDTH = 13.6f;
  static constexpr float WORD_BANK_BASE_HEIGHT = 3.7f;

  // Daily challenge.
  static constexpr int DAILY_CHALLENGE_DEFAULT_ROWS = 10;
  static constexpr int DAILY_CHALLENGE_DEFAULT_COLS = 10;
  static constexpr int DAILY_CHALLENGE_DEFAULT_WORDCOUNT = 12;
  static constexpr int DAILY_CHALLENGE_DEFAULT_SECONDS = 90;

  static inline const std::string APP_NAME = "Lexigrove";

  // Rewarded-video placements.
  static inline const std::string ADS_PLACEMENT_HIGHLIGHTER_HINT = "HIGHLIGHTER_HINT";
  static inline const std::string ADS_PLACEMENT_MORE_TIME = "MORE_TIME";

  // Seconds of a dialog's slide in or out.
  static constexpr float DIALOG_MOVE_DURATION = 0.3f;

  // Remote configuration.
  static constexpr bool FRBS_REMOTE_CONFIG_IS_DEV_MODE = false;
  static inline const std::string FRBS_REMOTE_CONFIG_KEY_CRITICAL_UPDATE = "critical_update";
  static inline const std::string FRBS_REMOTE_CONFIG_KEY_RATE_THE_APP = "rate_the_app";
  static inline const std::string FRBS_REMOTE_CONFIG_KEY_DAILY_CHALLENGE_SECONDS = "daily_challenge_time";
  static inline const std::string FRBS_REMOTE_CONFIG_KEY_DAILY_CHALLENGE_WORDCOUNT =
      "daily_challenge_wordcount";

  // Build-time switch of the iOS build's push notifications; not read while the game runs.
  static constexpr bool BUILD_POST_PROCESS_IOS_PUSH_NOTIF_IS_DEV_MODE = true;

  // Attribution event tokens: publisher configuration issued by the
  // attribution service for this app (6 lower-case letters or digits each).
  // Start-up sets them from assets/settings.json (Settings::SetCurrent);
  // nothing else assigns them.
  static inline std::string ADJUST_EVENT_HINT_USED;
  static inline std::string ADJUST_EVENT_VIDEO_AD_VIEW;
  static inline std::string ADJUST_EVENT_PUZZLE_COMPLETED;

  // App-tracking authorisation statuses (the iOS values 0 to 3).
  static constexpr int ATT_STATUS_NOT_DETERMINED = 0;
  static constexpr int ATT_STATUS_RESTRICTED = 1;
  static constexpr int ATT_STATUS_DENIED = 2;
  static constexpr int ATT_STATUS_AUTHORIZED = 3;
  static constexpr int ATT_STATUS_NOT_AVAILABLE = -1;

  // The filler letters of the grid, "A" to "Z".
  static const std::array<std::string, 26> ALPHABET_ARRAY;

  // Seconds added to the daily-challenge clock per extension; the clock also
  // starts with twice this on top of the base time.
  static inline float CLOCK_EXTEND_TIME_SECONDS = 30.0f;

  // The save location below the app's private storage directory
  // (Engine::Application::persistentDataPath()): <storage>/sdata and
  // <storage>/sdata/state.txt. They are worked out from the storage directory
  // at the moment of the call, since the engine sets that directory at run time.
  static std::string LOCAL_SAVE_DATA_DIRECTORY_PATH();
  static std::string LOCAL_SAVE_DATA_FILE_PATH();

  // Countries whose players are asked for consent: the 27 member states of the
  // European Union and the United Kingdom (ISO 3166-1 alpha-2, exact case).
  static const std::array<std::string, 28> GDPR_COUNTRIES_ARRAY;

  // Shared enumerations. No member's numeric value is stored or sent anywhere.
  enum class Direction : std::int32_t {
    NONE,
    RIGHT,
    LEFT,
    UP,
    DOWN,
    UP_LEFT,
    UP_RIGHT,
    DOWN_LEFT,
    DOWN_RIGHT
  };
  enum class GameType : std::int32_t { LEVEL, DAILY_CHALLENGE };
  enum class ScreenState : std::int32_t { NONE, TERMS_OR_CONSENT, HOME, GAME, LEVEL_WIN };
  enum class TermsPage : std::int32_t { TERMS_AND_CONDITIONS, AD_CONSENT };
  enum class DialogType : std::int32_t { CHALLENGE_COMPLETE, SETTINGS, TIMES_UP, RATE_APP };
  enum class SettingsToggleButtonType : std::int32_t { SOUND, HAPTIC_FEEDBACK };
  // The entries added to the menu's first three follow them.
  enum class SideMenuButtonType : std::int32_t { HELP, MORE_APPS, SETTINGS, STATISTICS, ACCESSIBILITY };
};

}  // namespace Lexigrove::Utils
