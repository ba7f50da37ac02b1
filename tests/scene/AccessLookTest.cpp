// The accessibility choices' effects: the high-contrast colours measured as
// the renderer draws them (WCAG contrast 4.5:1 or more) and the found-line
// cycle kept apart under simulated colour-vision deficiencies; reduced motion
// ending in the same state as the motion; more time doubling the clock.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

#include "game/access/AccessManager.h"
#include "game/access/HighContrastLook.h"
#include "game/board/GridSelectionLines.h"
#include "game/core/Helper.h"
#include "game/dialogs/ChallengeCompleteDialog.h"
#include "game/dialogs/DialogsScreenManager.h"
#include "game/gameplay/ClockManager.h"
#include "game/screens/NavScreenManager.h"
#include "game/screens/SideMenuManager.h"
#include "game/stats/Statistics.h"
#include "game/stats/StatsManager.h"
#include "scene/Theme.h"
#include "support/PlayFixture.h"

namespace {

using Engine::Color;
using Lexigrove::Access::AccessPrefs;
using Lexigrove::Access::HighContrastLook;
using Lexigrove::GameScreen::GridSelectionLines;
using Lexigrove::Testing::PlayFixture;
namespace Theme = Lexigrove::Theme;

// Two kinds of check share this file. Colours pass from sRGB channels through Linear, then either
// into a contrast ratio for legibility or through a vision matrix into CIELAB, where distance
// tells how far apart they look. The other tests play the game through PlayFixture: they set the
// preferences before a round starts, let a fixed time pass for the animations, and read the
// outcome from the managers. Linear undoes the sRGB curve for a channel from 0 to 1, with a
// straight piece up to 0.04045 and a power above it.
double Linear(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
// The weights add up to 1, so white gives 1 and black gives 0. Alpha is ignored, so a see-through
// colour must be blended with its background first.
double Luminance(Color c) {
  return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}
// The order of the two colours does not matter, because the lighter one always goes on top. Black
// and white give 1.05 / 0.05 = 21, and equal colours give 1.
double ContrastRatio(Color a, Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
Color Hex(const char* text) {
  return Lexigrove::Utils::Helper::StringToColor(text);
}

// Machado, Oliveira and Fernandes (2009), severity 1.0, on linear RGB.
using Matrix = std::array<std::array<double, 3>, 3>;
// Each row gives one output channel from the red, green and blue inputs. Rows add up to about 1,
// here and in the next two matrices, so greys stay grey.
constexpr Matrix kProtanopia = {
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia = {
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia = {
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
// The identity lets normal vision take the same path as the deficiencies.
constexpr Matrix kNormal = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// CIELAB (D65) of a colour as seen through the matrix.
std::array<double, 3> SeenLab(Color c, const Matrix& m) {
  const double rgb[3] = {Linear(c.r), Linear(c.g), Linear(c.b)};
  double s[3];
  // Some matrix entries are negative or above 1, so a strong colour can leave the valid range.
  // Pure red under protanopia gives -0.003882 in the third channel, which is clamped to 0.
  for (int i = 0; i < 3; ++i)
    s[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
  // Dividing x and z by the D65 white point makes white come out near 1 on all three axes, hence a
  // lightness of 100 with a and b near 0. The weights of y already add up to 1.
  const double x = (0.4124 * s[0] + 0.3576 * s[1] + 0.1805 * s[2]) / 0.95047;
  const double y = 0.2126 * s[0] + 0.7152 * s[1] + 0.0722 * s[2];
  const double z = (0.0193 * s[0] + 0.1192 * s[1] + 0.9505 * s[2]) / 1.08883;
  // Near black the cube root is too steep, so a straight line takes over below 0.008856.
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
// Plain straight-line distance in CIELAB, the unit in which the limits of 15 and 30 are given.
double DeltaE(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2]));
}

TEST(AccessLookTest, HighContrastColoursReachFourAndAHalfToOne) {
  struct Pair {
    const char* what;
    Color ink, under;
  };
  // The main button's lightest face: its top gradient stop under the 10 % gloss.
  std::ifstream svg(std::string(LEXIGROVE_ASSETS_DIR) + "/sprites/ui_button_primary.svg");
  std::stringstream text;
  text << svg.rdbuf();
  // The gradient colour is repeated by hand below, so this ties it to the artwork: a changed face
  // stops the test. A file that cannot be opened leaves the text empty and stops it as well.
  ASSERT_NE(text.str().find("#F8A44F"), std::string::npos) << "the button's face changed: measure it again";
  const Color top = Theme::Over(Color::Hex(0xFFFFFF, 0.10f), Color::Hex(0xF8A44F));
  // The tint multiplies each colour channel of the button's face, so the label is measured against
  // the darkened result.
  const float k = HighContrastLook::kPrimaryButtonTint;
  std::vector<Pair> pairs = {
      {"letters on the board", Theme::kBoardLetterInk, Theme::kBoardPanel},
      {"words in the bank", Theme::kWordBankInk, Theme::kPlayBackground},
      {"found words in the bank", HighContrastLook::kFoundInk, Theme::kPlayBackground},
      {"main button labels", Theme::kButtonInk, {top.r * k, top.g * k, top.b * k, 1.0f}},
      {"secondary button labels", Theme::kButtonInk, Hex("#2f6f73")},
      {"the hint counter",
       Theme::kButtonInk,
       {0xF2 / 255.0f * k, 0x8C / 255.0f * k, 0x28 / 255.0f * k, 1.0f}},
      {"the found-word count", HighContrastLook::kFoundInk, Theme::kPlayBackground},
      {"the theme", Theme::kTitleInk, Theme::kPlayBackground},
      {"the header's title", Theme::kInkOnDark, Theme::kHeader},
  };
  // A line runs beneath the letters it marks, so each line colour is measured as a background for
  // the letter ink.
  for (const char* line : GridSelectionLines::HIGH_CONTRAST_LINE_COLOR_STRINGS)
    pairs.push_back({line, Theme::kBoardLetterInk, Hex(line)});
  for (const Pair& pair : pairs) {
    const double ratio = ContrastRatio(pair.ink, pair.under);
    // Printed for passing pairs too, which shows how much room is left above 4.5.
    std::printf("contrast %-28s %.2f:1\n", pair.what, ratio);
    EXPECT_GE(ratio, 4.5) << pair.what;
  }
}

TEST(AccessLookTest, TheHighContrastLinesStayApartUnderColourVisionDeficienciesAndAwayFromTheWrongRed) {
  // CIELAB distance of at least 15 between any two lines, as seen with normal
  // vision and with each deficiency; at least 30 from the wrong drag's red.
  constexpr double kMinimumApart = 15.0;
  constexpr double kMinimumFromWrong = 30.0;
  const auto& lines = GridSelectionLines::HIGH_CONTRAST_LINE_COLOR_STRINGS;
  const Color wrong = Hex(GridSelectionLines::WRONG_LINE_COLOR_STRING);
  const std::pair<const char*, const Matrix*> visions[] = {{"normal", &kNormal},
                                                           {"protanopia", &kProtanopia},
                                                           {"deuteranopia", &kDeuteranopia},
                                                           {"tritanopia", &kTritanopia}};
  for (const auto& [vision, m] : visions) {
    // Starts far above any real distance, so the first pair replaces it.
    double closest = 1e9;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_GE(DeltaE(SeenLab(Hex(lines[i]), *m), SeenLab(wrong, *m)), kMinimumFromWrong) << lines[i];
      // Starting at i + 1 takes each pair once and never compares a line with itself, which would
      // give 0.
      for (std::size_t j = i + 1; j < lines.size(); ++j)
        closest = std::min(closest, DeltaE(SeenLab(Hex(lines[i]), *m), SeenLab(Hex(lines[j]), *m)));
    }
    std::printf("closest lines, %s: dE %.1f\n", vision, closest);
    EXPECT_GE(closest, kMinimumApart);
  }
  // Wrapping one side in std::string compares the characters and not the addresses.
  for (const char* line : lines) EXPECT_NE(std::string(line), GridSelectionLines::WRONG_LINE_COLOR_STRING);
}

// A state of the play screen and the menu that motion could leave otherwise.
std::string PlayState(PlayFixture& game) {
  // Writes letters, words, spin, lines and menu into one string, so a single comparison covers
  // them all and a mismatch prints both states in full.
  std::ostringstream s;
  const auto& grid = game.grid();
  // maxRow() is the last index and not a count, hence the <=. The columns work the same way.
  for (int row = 0; row <= grid.maxRow(); ++row)
    for (int col = 0; col <= grid.maxCol(); ++col) s << grid.GetGridLetter(col, row)->GetLetter();
  for (const auto* word : game.bank().wordItemList())
    s << ' ' << word->wordWithoutSpaces() << word->isFound() << word->gameObject()->activeSelf() << ':'
      << word->startCol() << word->startRow() << word->endCol() << word->endRow();
  s << " spin " << grid.isSpinning() << " lines "
    << game.main->gameScreenManager->gridManager->selectionLines->selectionLineList().size();
  s << " menu " << game.main->navScreenManager->sideMenuManager->isShown();
  return s.str();
}

TEST(AccessLookTest, ReducedMotionEndsInTheSameStateAsTheMotion) {
  std::string states[2];
  // The same moves are played twice in a fresh game, first with motion and then with it reduced.
  // Comparing the two relies on both games getting the same board for level 2.
  for (int reduced = 0; reduced < 2; ++reduced) {
    PlayFixture game;
    ASSERT_TRUE(game.StartToHome());
    AccessPrefs prefs;
    prefs.reduceMotion = reduced == 1;
    game.main->accessManager->SetPrefs(prefs);
    game.data().localData.isTutorialDone = true;
    game.Play(PlayFixture::GameType::LEVEL, 2);
    game.Drag(*game.UnfoundWords().front());
    game.TapSpin();
    if (reduced) {
      // The spin has ended at once, with its turn of the board.
      game.Frames(2);
      EXPECT_FALSE(game.grid().isSpinning());
    }
    // Gives the run with motion time to finish its spin before the menu opens. Both runs wait
    // equally long, so that time itself makes no difference.
    game.Seconds(1.5f);
    game.main->navScreenManager->sideMenuManager->ShowMenu();
    game.Seconds(1.0f);
    game.main->navScreenManager->sideMenuManager->HideMenu();
    game.Seconds(1.0f);
    states[reduced] = PlayState(game);
    // Fails only when confetti shows with motion reduced. The run with motion passes whether or
    // not confetti is still on the screen.
    EXPECT_EQ(PlayFixture::Shown(game.host->scene().Find("Confetti")) && reduced, false);
  }
  EXPECT_EQ(states[0], states[1]);
}

TEST(AccessLookTest, MoreTimeStartsTheDailyClockAtTwiceItsTimeAndMarksTheResult) {
  PlayFixture game;
  ASSERT_TRUE(game.StartToHome());
  AccessPrefs prefs;
  prefs.moreTime = true;
  game.main->accessManager->SetPrefs(prefs);
  game.Play(PlayFixture::GameType::DAILY_CHALLENGE);
  const auto* clock = game.main->gameScreenManager->clockManager;
  // Twice 150 seconds is 300, which the label shows as 5:00. The tolerance leaves room for the
  // little time that passes once play has begun.
  EXPECT_NEAR(clock->currentSeconds, 2.0f * 150.0f, 0.1f);
  EXPECT_TRUE(clock->isStartedWithMoreTime);
  game.Frames(2);
  EXPECT_EQ(clock->textLabel->text, "5:00");
  // A win with the clock doubled: its time is marked in the dialog and kept
  // out of the best time.
  for (auto* word : game.UnfoundWords()) game.Drag(*word);
  game.Seconds(1.5f);
  const auto* dialog = game.main->dialogsScreenManager->challengeCompleteDialog;
  ASSERT_TRUE(PlayFixture::Shown(dialog->gameObject()));
  ASSERT_NE(dialog->timeLabel, nullptr);
  EXPECT_NE(dialog->timeLabel->text.find("(more time)"), std::string::npos) << dialog->timeLabel->text;
  const auto* result = game.main->statsManager->lastDailyResult();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->moreTime);
  // The round was won, so a 0 here means that its time was not recorded as a best.
  EXPECT_EQ(game.main->statsManager->statistics().daily.bestSeconds, 0);
  EXPECT_NE(Lexigrove::Stats::ShareText(*result).find("(more time)"), std::string::npos);
  // The choice is changed between rounds. The same clock must then start at 150 again, which shows
  // that the doubling is decided at each start and not carried over.
  game.main->GameToHome();
  game.Frames(2);
  prefs.moreTime = false;
  game.main->accessManager->SetPrefs(prefs);
  game.Play(PlayFixture::GameType::DAILY_CHALLENGE);
  EXPECT_NEAR(clock->currentSeconds, 150.0f, 0.1f);
}

}  // namespace
