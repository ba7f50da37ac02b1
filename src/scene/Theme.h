#pragma once
// The game's look in one place: colours and font names shared by every
// screen, so the board, the header and the screens stay consistent.
#include "engine/Geometry.h"

namespace Lexigrove::Theme {

using Engine::Color;

// The opaque colour of `top` (with its alpha) laid over the opaque `under`.
constexpr Color Over(Color top, Color under) {
  return {under.r + (top.r - under.r) * top.a, under.g + (top.g - under.g) * top.a,
          under.b + (top.b - under.b) * top.a, 1.0f};
}

// Surfaces.
inline constexpr Color kCameraBackground = Color::Hex(0xF4EFE6);  // behind everything
inline constexpr Color kPlayBackground = Color::Hex(0xF4EFE6);    // the play area
inline constexpr Color kBoardPanel = Color::Hex(0xFFFFFF);        // under the letters
// The board's shadow: the ink at 8 % over the play area, which is one flat
// colour, as an opaque colour. It looks the same, also while the board fades,
// and the part hidden under the panel is copied, not blended, every frame.
inline constexpr Color kBoardShadow = Over(Color::Hex(0x2E3A4B, 0.08f), kPlayBackground);
inline constexpr Color kWordBankPanel = Color::Hex(0xFFFFFF, 0.0f);

// Ink.
inline constexpr Color kInk = Color::Hex(0x2E3A4B);      // letters, words, body text
inline constexpr Color kInkSoft = Color::Hex(0x6B7787);  // secondary text
inline constexpr Color kInkOnDark = Color::Hex(0xFFFFFF);

// Brand and actions.
inline constexpr Color kHeader = Color::Hex(0x2F6F73);  // header bar
inline constexpr Color kHeaderDark = Color::Hex(0x245A5E);
inline constexpr Color kPrimary = Color::Hex(0xF28C28);  // main action buttons
inline constexpr Color kPrimaryDark = Color::Hex(0xD9731A);
inline constexpr Color kSecondary = Color::Hex(0x2F6F73);  // secondary buttons
inline constexpr Color kDisabled = Color::Hex(0xB9C0C8);

// The board and the word bank.
inline constexpr Color kBoardLetterInk = Color::Hex(0x2E3A4B);
inline constexpr Color kWordBankInk = Color::Hex(0x2E3A4B);
// Draw orders of the world, low to high: the board's shadow and panel, then
// the selection and hint lines (each line takes the order 0, 1, 2, ... of its
// set, found words later drawn over earlier ones), then the letters and words.
inline constexpr int kOrderBoardShadow = -11;
inline constexpr int kOrderBoardPanel = -10;
inline constexpr int kOrderBoardLetters = 200;
// The hint line under a hinted word's white letters.
inline constexpr Color kHintLine = Color::Hex(0x2F6F73);
inline constexpr int kOrderWordBank = 200;

// The header, the screens and the play screen's buttons.
inline constexpr Color kHeaderPlate = Color::Hex(0xFFFFFF, 0.16f);  // behind the header's icons
inline constexpr Color kHeaderShadow = Color::Hex(0x1B2A30, 1.0f);  // tint of the shadow strip
inline constexpr Color kTitleInk = Color::Hex(0x245A5E);            // the home screen's name
inline constexpr Color kCard = Color::Hex(0xFFFFFF);                // cards on the warm background
inline constexpr Color kCardShadow = Color::Hex(0x2E3A4B, 0.10f);
inline constexpr Color kWinBackground = Color::Hex(0x2F6F73);  // the level-win screen
inline constexpr Color kWinGlow = Color::Hex(0xFFFFFF, 0.07f);
inline constexpr Color kButtonInk = Color::Hex(0xFFFFFF);  // labels on buttons
inline constexpr Color kBadge = Color::Hex(0xF28C28);      // the hint counter's disc
// The selection line colours, for decorations that echo found words.
inline constexpr Color kLineGreen = Color::Hex(0x8AC437);
inline constexpr Color kLinePurple = Color::Hex(0xAB3AF3);
inline constexpr Color kLineYellow = Color::Hex(0xFFBD07);
inline constexpr Color kLineBlue = Color::Hex(0x178CC3);
inline constexpr Color kLineRed = Color::Hex(0xF04E51);
// World draw orders of the play screen around the board.
inline constexpr int kOrderPlayBackground = -100;
inline constexpr int kOrderGameButtons = 100;
// The tutorial over everything of the play screen: its cover, then the hand.
inline constexpr Color kTutorialCover = Color::Hex(0x1B2A30, 0.72f);
inline constexpr int kOrderTutorialCover = 300;
inline constexpr int kOrderTutorialHand = 310;
// A tapped letter's start mark and the keyboard's focus cell: over the
// letters and the tutorial's cover, under the hand (their sprites carry their
// own colours).
inline constexpr int kOrderBoardMark = 305;
inline constexpr int kOrderBoardFocus = 306;

// Canvases draw above the world in their sorting order, low to high (those of
// one order in tree order), and take a press in the same order. Every canvas
// takes its order from this one list, so what shows over what is decided here:
// the screens and the header's bar; the daily challenge's clock on the bar; the
// side menu over the bar and its clock; the dialogs with their cover; the
// statistics screen (the challenge-complete dialog opens it over itself); the
// notices (the share confirmation among them) and the error screen; the keyboard's focus ring; the platform's
// own screens (house videos, alerts).
inline constexpr int kCanvasScreens = 0;
inline constexpr int kCanvasClock = 10;
inline constexpr int kCanvasSideMenu = 15;
inline constexpr int kCanvasDialogs = 20;
inline constexpr int kCanvasStatistics = 30;
inline constexpr int kCanvasNotices = 100;
inline constexpr int kCanvasFocus = 500;
inline constexpr int kCanvasPlatform = 1000;

// Font names understood by the renderer.
inline constexpr const char* kFontRegular = "regular";
inline constexpr const char* kFontMedium = "medium";
inline constexpr const char* kFontBold = "bold";
inline constexpr const char* kFontDisplay = "display";

}  // namespace Lexigrove::Theme
