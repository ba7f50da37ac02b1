// Rect transforms, canvas scaling, the collider point query and button presses.
#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "engine/UI.h"

using namespace Engine;

// Checks where interface elements and colliders end up, and what a pointer does to them. Layout is
// tested first as plain arithmetic on rectangles, then through a canvas whose scale turns canvas
// units into screen pixels. The collider query works on scene transforms instead, and the button
// test feeds pointer events through whole frames. Screen size, input and the event system are
// static, so the tests that depend on them set them first.
TEST(RectTransformLayout, RectanglesFromAnchorsAndPivots) {
  const Rect parent{0, 0, 1000, 2000};
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
  };
  // Rectangles are left, bottom, width, height, with y upwards. The size is added to the span
  // between the anchors, and the position moves the pivot from its place in that span. For the
  // insets case the width is 1000 - 30 = 970 and the pivot lies at 500 + 5 = 505, so the left edge
  // is 505 - 485 = 20.
  const Case cases[] = {
      {"centred fixed size",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       {400, 950, 200, 100}},
      {"top-left pivot at top-left anchor",
       {0, 1},
       {0, 1},
       {0, 1},
       {10, -20},
       {300, 50},
       {10, 1930, 300, 50}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1000, 2000}},
      {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, -10}, {-30, -40}, {20, 10, 970, 1960}},
      {"top bar stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 180}, {0, 1820, 1000, 180}},
      {"bottom-right pivot", {1, 0}, {1, 0}, {1, 0}, {-50, 50}, {100, 100}, {850, 50, 100, 100}},
      {"slides one screen down", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -2000}, {0, 0}, {0, -2000, 1000, 2000}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RectTransform::Compute(parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size),
              c.expected)
        << c.what;
  }
}

TEST(RectTransformLayout, NestedElementsUseTheCanvasScale) {
  Device::SetScreen(540, 960);
  Scene scene;
  GameObject& canvasObject = scene.CreateObject("UICanvas");
  Canvas& canvas = canvasObject.AddComponent<Canvas>();
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
  EXPECT_EQ(canvas.rect(), (Rect{0, 0, 1080, 1920}));
  GameObject& panel = canvasObject.CreateChild("Panel");
  panel.AddComponent<RectTransform>().Stretch(40, 0, 40, 0);
  GameObject& button = panel.CreateChild("Button");
  button.AddComponent<RectTransform>().Set({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 100}, {400, 120});
  // The panel runs from x 40 to 1040, so its bottom centre is at 540 and the 400 wide button
  // starts at 340.
  EXPECT_EQ(button.GetComponent<RectTransform>()->canvasRect(), (Rect{340, 100, 400, 120}));
  EXPECT_EQ(button.GetComponent<RectTransform>()->screenRect(), (Rect{170, 50, 200, 60}));
  button.transform.localScale = {0.5f, 0.5f, 1};
  // Local scale shrinks the element about its pivot, here the bottom centre at (270, 50) on
  // screen: half of 200 is 100, so the left edge moves to 220 while the bottom stays at 50.
  EXPECT_EQ(button.GetComponent<RectTransform>()->screenRect(), (Rect{220, 50, 100, 30}));
}

TEST(ColliderQuery, ReturnsFirstHitInTreeOrderAndSkipsInactive) {
  Scene scene;
  GameObject& board = scene.CreateObject("Board");
  board.transform.localScale = {2, 2, 1};
  GameObject& grid = board.CreateChild("Grid");
  grid.AddComponent<BoxCollider2D>(Vec2{4, 4});
  GameObject& button = scene.CreateObject("SpinButton");
  button.transform.localPosition = {10, 0, 0};
  button.AddComponent<BoxCollider2D>(Vec2{1, 1});

  // The 4 wide box reaches x = 2 by itself and x = 4 under the doubled board, so 3.9 hits only if
  // the parent's scale counts.
  EXPECT_EQ(Physics2D::OverlapPoint(scene, {3.9f, 0})->gameObject(), &grid)
      << "the board's scale widens the box";
  EXPECT_EQ(Physics2D::OverlapPoint(scene, {10.4f, 0.4f})->gameObject(), &button);
  EXPECT_EQ(Physics2D::OverlapPoint(scene, {7, 0}), nullptr);
  board.SetActive(false);
  // Only the board was switched off; its child grid drops out of the query with it.
  EXPECT_EQ(Physics2D::OverlapPoint(scene, {0, 0}), nullptr);
}

TEST(ButtonPress, ActsOnReleaseOverTheSameButtonOnly) {
  Device::SetScreen(1080, 1920);
  Input::Reset();
  UIEventSystem::Reset();
  Scene scene;
  GameObject& canvasObject = scene.CreateObject("UICanvas");
  canvasObject.AddComponent<Canvas>();
  int aClicks = 0, bClicks = 0;
  auto makeButton = [&](const char* name, float y, int& clicks) -> Button& {
    GameObject& o = canvasObject.CreateChild(name);
    // The canvas is 1080 x 1920 units, as large as the screen, so pointer positions equal canvas
    // units. The button is centred at x 540 and covers y - 50 to y + 50: A spans 150 to 250, B 550
    // to 650.
    o.AddComponent<RectTransform>().Set({0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, y}, {400, 100});
    o.AddComponent<Image>();
    Button& b = o.AddComponent<Button>();
    // The capture refers to the caller's counter, so it stays valid after makeButton returns.
    b.onClick = [&clicks] { ++clicks; };
    return b;
  };
  Button& a = makeButton("A", 200, aClicks);
  makeButton("B", 600, bClicks);
  auto frame = [&] {
    // Pointer calls come before the frame, so BeginFrame must pass them on to the Process that
    // follows.
    Input::BeginFrame();
    UIEventSystem::Process(scene);
  };

  Input::PointerDown({540, 200});
  frame();
  EXPECT_TRUE(a.isPressed());
  // A release 10 units from the press is still over A, so it counts as a click.
  Input::PointerUp({540, 210});
  frame();
  EXPECT_EQ(aClicks, 1);

  Input::PointerDown({540, 200});
  frame();
  Input::PointerMove({540, 600});
  frame();
  EXPECT_FALSE(a.isPressed()) << "dragged off the button";
  Input::PointerUp({540, 600});
  frame();
  EXPECT_EQ(aClicks, 1) << "released over the other button";
  EXPECT_EQ(bClicks, 0);

  a.interactable = false;
  Input::PointerDown({540, 200});
  frame();
  Input::PointerUp({540, 200});
  frame();
  EXPECT_EQ(aClicks, 1) << "a disabled button ignores presses";
  frame();
}
