// The play screen's layout scale, its button routing by touch objects, and
// the anchors of a panel fitted to the safe area.
#include <gtest/gtest.h>

#include "game/gameplay/GameScreenManager.h"
#include "game/screens/SafeAreaFitter.h"

namespace {

using Lexigrove::GameScreen::CalculateLayoutScale;
using Lexigrove::GameScreen::GetTouchAction;
using Lexigrove::GameScreen::TouchAction;

TEST(PlayScreenLayout, ScaleFollowsTheSideThatFallsShortWithoutOverflowingTheOther) {
  struct Case {
    float width, height, scale;
  };
  const Case cases[] = {
      {11.6f, 30.0f, 11.6f / 13.6f},  // only the width falls short
      {20.0f, 20.0f, 20.0f / 23.4f},  // only the height falls short
      {12.6f, 21.4f, 21.4f / 23.4f},  // shortfalls 1.0 and 2.0: the height decides
      {12.6f, 22.9f, 12.6f / 13.6f},  // shortfalls 1.0 and 0.5: the width decides
      {20.0f, 30.0f, 1.0f},           // everything fits: never enlarged
      {13.6f, 23.4f, 1.0f},           // exactly fits
      // A tall, narrow phone: the height falls short by more units, but at
      // its scale the board would be wider than the screen.
      {8.23f, 17.3f, 8.23f / 13.6f},
  };
  for (const Case& c : cases) {
    const float s = CalculateLayoutScale(c.width, c.height);
    EXPECT_NEAR(s, c.scale, 1e-5f) << "W = " << c.width << ", H = " << c.height;
    EXPECT_LE(13.6f * s, c.width + 1e-4f);
    EXPECT_LE(23.4f * s, c.height + 1e-4f);
  }
}

TEST(PlayScreenTouchRouting, AButtonActsOnlyWhenPressedAndReleasedOnIt) {
  struct Case {
    const char* down;
    const char* up;
    TouchAction action;
  };
  const Case cases[] = {
      {"SpinButton", "SpinButton", TouchAction::SPIN},
      {"HighlightButton", "HighlightButton", TouchAction::HIGHLIGHT},
      {"SpinButton", "HighlightButton", TouchAction::NONE},
      {"HighlightButton", "SpinButton", TouchAction::NONE},
      {"Grid", "SpinButton", TouchAction::NONE},
      {"Grid", "HighlightButton", TouchAction::NONE},
      {"Grid", "Grid", TouchAction::NONE},
      {"", "SpinButton", TouchAction::NONE},  // the touch began on nothing (or over the header)
      {"SpinButton", "", TouchAction::NONE},  // released beside the button
      {"", "", TouchAction::NONE},
  };
  for (const Case& c : cases) EXPECT_EQ(GetTouchAction(c.down, c.up), c.action) << c.down << " -> " << c.up;
}

TEST(SafeAreaFit, AnchorsAreTheSafeAreaAsFractionsOfTheCanvas) {
  using Lexigrove::UICanvas::SafeAreaFitter;
  // No insets: the whole canvas.
  SafeAreaFitter::Anchors full = SafeAreaFitter::CalculateAnchors({0, 0, 540, 960}, {540, 960});
  EXPECT_EQ(full.min, Engine::Vec2(0, 0));
  EXPECT_EQ(full.max, Engine::Vec2(1, 1));
  // A notch of 47 pixels at the top and a gesture bar of 17 at the bottom.
  SafeAreaFitter::Anchors notch = SafeAreaFitter::CalculateAnchors({0, 17, 540, 1170 - 64}, {540, 1170});
  EXPECT_FLOAT_EQ(notch.min.y, 17.0f / 1170.0f);
  EXPECT_FLOAT_EQ(notch.max.y, 1.0f - 47.0f / 1170.0f);
  EXPECT_FLOAT_EQ(notch.min.x, 0.0f);
  EXPECT_FLOAT_EQ(notch.max.x, 1.0f);
  // Side insets of a phone on its side work the same way.
  SafeAreaFitter::Anchors side = SafeAreaFitter::CalculateAnchors({44, 0, 1000, 500}, {1088, 500});
  EXPECT_FLOAT_EQ(side.min.x, 44.0f / 1088.0f);
  EXPECT_FLOAT_EQ(side.max.x, 1044.0f / 1088.0f);
}

}  // namespace
