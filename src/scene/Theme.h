#pragma once
// The game's look in one place: colours and font names shared by every
// screen, so the board, the header and the screens stay consistent.
#include "engine/Geometry.h"

namespace Lexigrove::Theme {

using Engine::Color;

// Surfaces.
inline constexpr Color kCameraBackground = Color::Hex(0xF4EFE6);  // behind everything
inline constexpr Color kPlayBackground = Color::Hex(0xF4EFE6);    // the play area
inline constexpr Color kBoardPanel = Color::Hex(0xFFFFFF);        // under the letters
inline constexpr Color kBoardShadow = Color::Hex(0x2E3A4B, 0.08f);
inline constexpr Color kWordBankPanel = Color::Hex(0xFFFFFF, 0.0f);

// Ink.
inline constexpr Color kInk = Color::Hex(0x2E3A4B);        // letters, words, body text
inline constexpr Color kInkSoft = Color::Hex(0x6B7787);    // secondary text
inline constexpr Color kInkOnDark = Color::Hex(0xFFFFFF);

// Brand and actions.
inline constexpr Color kHeader = Color::Hex(0x2F6F73);      // header bar
inline constexpr Color kHeaderDark = Color::Hex(0x245A5E);
inline constexpr Color kPrimary = Color::Hex(0xF28C28);     // main action buttons
inline constexpr Color kPrimaryDark = Color::Hex(0xD9731A);
inline constexpr Color kSecondary = Color::Hex(0x2F6F73);   // secondary buttons
inline constexpr Color kDisabled = Color::Hex(0xB9C0C8);

// Font names understood by the renderer.
inline constexpr const char* kFontRegular = "regular";
inline constexpr const char* kFontMedium = "medium";
inline constexpr const char* kFontBold = "bold";
inline constexpr const char* kFontDisplay = "display";

}  // namespace Lexigrove::Theme
