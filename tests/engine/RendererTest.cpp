// What the renderer asks of the device: world drawables by draw order through
// the camera, then canvas elements in tree order with their groups' alpha.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/FrameLoop.h"
#include "engine/RenderDevice.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/TextLayout.h"
#include "engine/UI.h"

using namespace Engine;

namespace {
// One recorded device call, with its fields shared by all kinds. A line keeps its end point in
// size and its width in rotation; a text keeps its height in both parts of size.
struct Call {
  std::string what;
  Vec2 a{0, 0}, size{0, 0};
  float rotation = 0;
  Color color;
};

// Stands in for a real device by writing down the draw calls in order. Starting a frame clears the
// list, so after several draws a test sees only the last frame.
class RecordingDevice : public RenderDevice {
 public:
  std::vector<Call> calls;
  void BeginFrame(Color) override { calls.clear(); }
  void DrawSprite(const std::string& sprite, Vec2 center, Vec2 size, float rotation, Color tint) override {
    calls.push_back({"sprite:" + sprite, center, size, rotation, tint});
  }
  void DrawMaskedSprite(const std::string& sprite, Vec2 center, Vec2 size, float rotation, Color tint,
                        const std::vector<MaskShape>& masks, bool visibleInside) override {
    // The label carries the side that stays visible and the number of masks, such as
    // "outside:cover:1", so tests can compare a single string.
    calls.push_back({(visibleInside ? "inside:" : "outside:") + sprite + ":" + std::to_string(masks.size()),
                     center, size, rotation, tint});
  }
  void DrawRect(Vec2 center, Vec2 size, float rotation, float, Color color) override {
    calls.push_back({"rect", center, size, rotation, color});
  }
  void DrawLine(Vec2 from, Vec2 to, float w, float, Color c, Color, bool) override {
    calls.push_back({"line", from, to, w, c});
  }
  void DrawText(const std::string& text, const std::string&, float h, Vec2 anchor, TextAlign, float rotation,
                Color color) override {
    calls.push_back({"text:" + text, anchor, {h, h}, rotation, color});
  }
  Vec2 MeasureText(const std::string& text, const std::string&, float h) override {
    // A fixed width of 0.6 of the height per character makes wrapping predictable: at height 50,
    // "one two" is 7 * 30 = 210 wide.
    return {h * 0.6f * static_cast<float>(text.size()), h};
  }
  void EndFrame() override {}
  bool SaveScreenshot(const std::string&) override { return false; }
};
}  // namespace

TEST(RendererOrder, WorldByDrawOrderThroughTheCameraThenCanvasInTreeOrder) {
  Device::SetScreen(540, 960);
  Scene scene;
  GameObject& cameraObject = scene.CreateObject("Camera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  // The size is half the visible height: 480 pixels over 10 units gives the 48 used in the
  // expectations below.
  camera.orthographicSize = 10;  // 48 pixels per unit
  // The main camera is a global pointer to a component of this local scene, so the test sets it
  // back to null at its end.
  Camera::SetMain(&camera);

  GameObject& board = scene.CreateObject("Board");
  board.transform.localScale = {2, 2, 1};
  GameObject& letter = board.CreateChild("Letter");
  letter.transform.localPosition = {1, 0, 0};
  letter.AddComponent<TextMesh>().text = "A";
  letter.GetComponent<TextMesh>()->sortingOrder = 10;
  letter.GetComponent<TextMesh>()->fontSize = 0.5f;
  GameObject& line = board.CreateChild("Line");
  LineRenderer& l = line.AddComponent<LineRenderer>();
  l.startPoint = {0, 0, 0};
  l.endPoint = {1, 1, 0};
  l.startWidth = l.endWidth = 0.5f;
  l.sortingOrder = 5;
  GameObject& tile = board.CreateChild("Tile");
  // Created after the letter and the line but left at the default draw order, so it must come out
  // first. That tells sorting by draw order from plain creation order.
  tile.AddComponent<SpriteRenderer>("tile", Vec2{1, 1});
  GameObject& hidden = board.CreateChild("Hidden");
  hidden.AddComponent<SpriteRenderer>("never", Vec2{1, 1});
  hidden.SetActive(false);

  GameObject& canvasObject = scene.CreateObject("UICanvas");
  canvasObject.AddComponent<Canvas>();
  GameObject& panel = canvasObject.CreateChild("Panel");
  panel.AddComponent<RectTransform>().Stretch();
  panel.AddComponent<Image>().color = Color(1, 1, 1, 0.8f);
  panel.AddComponent<CanvasGroup>().alpha = 0.5f;
  GameObject& label = panel.CreateChild("Label");
  label.AddComponent<RectTransform>().Set({0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 100});
  label.AddComponent<Text>().text = "Hello";

  RecordingDevice device;
  Renderer::Draw(scene, device);
  // The inactive sprite adds no call, which leaves three world calls and two canvas calls. ASSERT
  // stops the test here, because the lines below index the list.
  ASSERT_EQ(device.calls.size(), 5u);
  EXPECT_EQ(device.calls[0].what, "sprite:tile");
  EXPECT_EQ(device.calls[1].what, "line");
  EXPECT_EQ(device.calls[2].what, "text:A");
  // The panel's image has no sprite name, so it arrives as a plain rectangle.
  EXPECT_EQ(device.calls[3].what, "rect");
  EXPECT_EQ(device.calls[4].what, "text:Hello");

  // The tile: 1 unit at scale 2 is 96 pixels, centred on the screen centre.
  EXPECT_FLOAT_EQ(device.calls[0].a.x, 270);
  EXPECT_FLOAT_EQ(device.calls[0].a.y, 480);
  EXPECT_FLOAT_EQ(device.calls[0].size.x, 96);
  // The line's width is in world units and ignores the board's scale.
  EXPECT_FLOAT_EQ(device.calls[1].rotation, 0.5f * 48);
  // The size field holds the line's end point here: local x 1 at scale 2 is 2 units, or 96 pixels
  // right of the centre at 270, giving 366.
  EXPECT_FLOAT_EQ(device.calls[1].size.x, 270 + 2 * 48);  // end point (1,1) local -> (2,2) world
  // The letter sits at local x 1, world x 2; its height follows the scale.
  EXPECT_FLOAT_EQ(device.calls[2].a.x, 270 + 96);
  // Font size 0.5 at scale 2 and 48 pixels per unit is 48 pixels high.
  EXPECT_FLOAT_EQ(device.calls[2].size.x, 0.5f * 2 * 48);
  // The canvas group halves the panel's alpha and its child's.
  EXPECT_FLOAT_EQ(device.calls[3].color.a, 0.4f);
  // The panel's 0.8 becomes 0.4 under the group's 0.5. The label starts from 1 and is faded by the
  // group alone, not by the panel's own colour.
  EXPECT_FLOAT_EQ(device.calls[4].color.a, 0.5f);
  // The label's box is at the top-left of the canvas; centred text anchors at its centre.
  EXPECT_FLOAT_EQ(device.calls[4].a.x, 100 * 0.5f);
  // Device y grows upwards, so the top is 960. The box is 100 canvas units high, its middle lies
  // 50 below the top, and at the canvas scale of 0.5 that is 25 pixels: 935.
  EXPECT_FLOAT_EQ(device.calls[4].a.y, 960 - 50 * 0.5f);
  Camera::SetMain(nullptr);
}

// The nested canvas is created before the home screen, so tree order alone would draw its bar
// first. Exactly two calls also show that it is not drawn a second time as part of its parent.
TEST(RendererOrder, ANestedCanvasDrawsOnceAfterItsParent) {
  Device::SetScreen(1080, 1920);
  Scene scene;
  GameObject& root = scene.CreateObject("UICanvas");
  root.AddComponent<Canvas>();
  GameObject& header = root.CreateChild("NavScreen");
  header.AddComponent<Canvas>();
  header.AddComponent<RectTransform>();
  GameObject& bar = header.CreateChild("Header");
  bar.AddComponent<RectTransform>().Stretch();
  bar.AddComponent<Image>();
  GameObject& home = root.CreateChild("HomeScreen");
  home.AddComponent<RectTransform>().Stretch();
  home.AddComponent<Text>().text = "Home";

  RecordingDevice device;
  Renderer::Draw(scene, device);
  ASSERT_EQ(device.calls.size(), 2u);
  EXPECT_EQ(device.calls[0].what, "text:Home");
  EXPECT_EQ(device.calls[1].what, "rect") << "the nested canvas comes after its parent's own elements";
  // Both the bar and the home screen are in line for the middle of the screen. The hit goes to the
  // one drawn last, so input agrees with what is seen on top.
  EXPECT_EQ(UIEventSystem::Raycast(scene, {540, 960}), &bar);
}

TEST(TextLayout, WrapsAtSpacesAndShrinksToFit) {
  const MeasureLine tenPerChar = [](const std::string& s) { return 10.0f * static_cast<float>(s.size()); };
  // At 10 per character "watch a" is 70 wide, and adding " video" would make 130, over the 100
  // allowed, so the line breaks there.
  EXPECT_EQ(WrapText("watch a video for more time", 100, tenPerChar),
            (std::vector<std::string>{"watch a", "video for", "more time"}));
  // The newline breaks the line although the whole text would fit in 1000.
  EXPECT_EQ(WrapText("a\nb c", 1000, tenPerChar), (std::vector<std::string>{"a", "b c"}));
  EXPECT_EQ(WrapText("extraordinarily long", 50, tenPerChar),
            (std::vector<std::string>{"extraordinarily", "long"}))
      << "a word wider than the box stands alone";
  // The text measures 100 at size 40 and may take 50, so the size is scaled to 40 * 50 / 100 = 20.
  // With a minimum of 30 the next call stops there, even though the text is then too wide. The
  // last text measures 30, fits already and is not enlarged.
  EXPECT_FLOAT_EQ(FitFontSize({"abcdefghij"}, 40, 10, 50, tenPerChar), 20);
  EXPECT_FLOAT_EQ(FitFontSize({"abcdefghij"}, 40, 30, 50, tenPerChar), 30) << "never below the minimum";
  EXPECT_FLOAT_EQ(FitFontSize({"abc"}, 40, 10, 50, tenPerChar), 40);
}

TEST(TextLayout, WrappedCanvasTextStacksLinesAroundTheMiddle) {
  Device::SetScreen(1080, 1920);
  Scene scene;
  GameObject& root = scene.CreateObject("UICanvas");
  root.AddComponent<Canvas>();
  GameObject& body = root.CreateChild("Body");
  body.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 400});
  Text& text = body.AddComponent<Text>();
  // The whole text would be 13 * 30 = 390 wide in a box of 300, so "three" moves to a second line.
  // Two lines of 50 around the box's middle at 200 have their centres at 225 and 175.
  text.text = "one two three";
  text.fontSize = 50;  // the recording device measures 30 px per character
  text.lineSpacing = 1.0f;
  text.wrap = true;
  RecordingDevice device;
  Renderer::Draw(scene, device);
  ASSERT_EQ(device.calls.size(), 2u);
  EXPECT_EQ(device.calls[0].what, "text:one two");
  EXPECT_EQ(device.calls[1].what, "text:three");
  EXPECT_FLOAT_EQ(device.calls[0].a.y, 200 + 25);
  EXPECT_FLOAT_EQ(device.calls[1].a.y, 200 - 25);
}

// The same scene is drawn without and then with a mask, because the mask count decides the path:
// with none the cover becomes an ordinary sprite call and the reveal is left out.
TEST(RendererOrder, MaskedSpritesGoThroughTheMasksOfTheWorld) {
  Device::SetScreen(540, 960);
  Scene scene;
  GameObject& cameraObject = scene.CreateObject("Camera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  Camera::SetMain(&camera);
  GameObject& cover = scene.CreateObject("Cover");
  SpriteRenderer& coverSprite = cover.AddComponent<SpriteRenderer>("cover", Vec2{10, 10});
  coverSprite.maskInteraction = MaskInteraction::VisibleOutsideMask;
  GameObject& reveal = scene.CreateObject("Reveal");
  reveal.AddComponent<SpriteRenderer>("reveal", Vec2{1, 1}).maskInteraction =
      MaskInteraction::VisibleInsideMask;

  RecordingDevice device;
  Renderer::Draw(scene, device);
  ASSERT_EQ(device.calls.size(), 1u) << "without masks a cover is whole and a reveal shows nothing";
  EXPECT_EQ(device.calls[0].what, "sprite:cover");

  GameObject& window = scene.CreateObject("Window");
  window.transform.localPosition = {1, 2, 0};
  window.AddComponent<SpriteMask>("cap", Vec2{2, 2});
  // The second draw clears the recorded calls, so the list holds this frame only. Both sprites now
  // report the one mask, each with its own side.
  Renderer::Draw(scene, device);
  ASSERT_EQ(device.calls.size(), 2u) << "a mask itself is never drawn";
  EXPECT_EQ(device.calls[0].what, "outside:cover:1");
  EXPECT_EQ(device.calls[1].what, "inside:reveal:1");
  Camera::SetMain(nullptr);
}

namespace {
// A window's device: counts the frames drawn; what it presented stays on show.
class WindowDevice : public RecordingDevice {
 public:
  // The frame loop may skip a draw only while this is true. EndFrame sets it, and a test clears it
  // to act as a window that has lost its picture.
  bool keepsLastFrame() const override { return onShow; }
  void EndFrame() override {
    ++framesDrawn;
    onShow = true;
  }
  int framesDrawn = 0;
  bool onShow = false;
};
}  // namespace

// Steps through still frames, then single changes, and counts the frames that reach the device.
// The count must grow by one for a change and stay put for the still step after it.
TEST(FrameLoopDrawing, AWindowDrawsOnlyFramesThatDifferFromTheOneOnShow) {
  Device::SetScreen(540, 960);
  Scene scene;
  GameObject& cameraObject = scene.CreateObject("Camera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  Camera::SetMain(&camera);
  GameObject& tile = scene.CreateObject("Tile");
  SpriteRenderer& sprite = tile.AddComponent<SpriteRenderer>("tile", Vec2{1, 1});
  GameObject& canvasObject = scene.CreateObject("UICanvas");
  canvasObject.AddComponent<Canvas>();
  GameObject& label = canvasObject.CreateChild("Label");
  label.AddComponent<RectTransform>().Set({0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 100});
  Text& text = label.AddComponent<Text>();
  text.text = "Hello";

  WindowDevice device;
  FrameLoop loop(scene, &device);
  // The first frame puts something on show; the second is the first that a
  // window may compare with it.
  loop.Step(1.0f / 60);
  loop.Step(1.0f / 60);
  loop.Step(1.0f / 60);
  loop.Step(1.0f / 60);
  // Of the four steps the first two draw and the last two are skipped, which is why two frames
  // count as unchanged and the last draw took no time at all.
  EXPECT_EQ(device.framesDrawn, 2);
  EXPECT_EQ(loop.unchangedFrames(), 2);
  EXPECT_EQ(loop.lastDrawSeconds(), 0.0);

  // Any change of what is drawn draws the next frame: a move, a fade, a text.
  const std::vector<std::function<void()>> changes = {
      [&] { tile.transform.localPosition.x += 0.01f; },
      [&] { sprite.color.a = 0.5f; },
      [&] { text.text = "Hellp"; },
      [&] { camera.backgroundColor = Color::White(); },
      [&] { label.SetActive(false); },
  };
  // Two frames are already drawn, so change i brings the count to i + 3. "Hellp" is as long as
  // "Hello", so comparing only the measured size would miss it. The label is hidden last, since a
  // text change on a hidden label would not be drawn.
  for (std::size_t i = 0; i < changes.size(); ++i) {
    changes[i]();
    loop.Step(1.0f / 60);
    EXPECT_EQ(device.framesDrawn, static_cast<int>(i) + 3) << "change " << i;
    loop.Step(1.0f / 60);
    EXPECT_EQ(device.framesDrawn, static_cast<int>(i) + 3) << "change " << i << ", then still";
  }

  // A device whose frame is no longer on show (uncovered, resized) draws again.
  device.onShow = false;
  loop.Step(1.0f / 60);
  // Two first frames, five changes and this redraw make 8, although nothing in the scene has
  // changed.
  EXPECT_EQ(device.framesDrawn, static_cast<int>(changes.size()) + 3);
  Camera::SetMain(nullptr);
}

// Collecting walks the scene in tree order and takes in inactive objects, so a picture can be
// ready before its screen first appears. The result must match the later drawing in size and text
// height, or the prepared picture would not be the one needed.
TEST(RendererPreparations, ScreensNotYetShownAreCollectedAsTheyWillBeDrawn) {
  Device::SetScreen(540, 960);
  Scene scene;
  GameObject& cameraObject = scene.CreateObject("Camera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.orthographicSize = 10;  // 48 pixels per unit
  Camera::SetMain(&camera);
  GameObject& board = scene.CreateObject("Board");
  board.transform.localScale = {2, 2, 1};
  board.AddComponent<SpriteRenderer>("panel", Vec2{3, 1});
  GameObject& hiddenTile = board.CreateChild("Tile");
  hiddenTile.AddComponent<SpriteRenderer>("tile", Vec2{1, 1});
  hiddenTile.SetActive(false);  // not shown yet: still prepared
  // A disabled component is left out, unlike the component of an inactive object such as the tile
  // above.
  board.CreateChild("Off").AddComponent<SpriteRenderer>("off", Vec2{1, 1}).enabled = false;
  GameObject& letter = board.CreateChild("Letter");
  letter.transform.localScale = {0.5f, 0.5f, 1};
  letter.SetActive(false);
  TextMesh& letterText = letter.AddComponent<TextMesh>();
  letterText.text = "Q";
  letterText.fontSize = 1.5f;
  board.CreateChild("Blank").AddComponent<TextMesh>();  // no text: nothing to prepare
  // Faded out: prepared as it is drawn fading in, at full alpha.
  board.CreateChild("Hand").AddComponent<SpriteRenderer>("hand", Vec2{1, 1}).SetAlpha(0.0f);
  // A window of a masked cover: its shape at the size it cuts.
  board.CreateChild("Window").AddComponent<SpriteMask>("dot", Vec2{0.5f, 0.25f});

  GameObject& canvasObject = scene.CreateObject("UICanvas");
  canvasObject.AddComponent<Canvas>();
  GameObject& screen = canvasObject.CreateChild("WinScreen");
  screen.AddComponent<RectTransform>().Stretch();
  // An alpha of 0 must not drop the screen: its badge and text are still expected in the list
  // below.
  screen.AddComponent<CanvasGroup>().alpha = 0;  // fades in when shown
  screen.SetActive(false);
  GameObject& badge = screen.CreateChild("Badge");
  badge.AddComponent<RectTransform>().Set({0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 100});
  badge.AddComponent<Image>().sprite = "badge";
  badge.AddComponent<Text>().text = "Well done";
  GameObject& plain = screen.CreateChild("Plain");
  plain.AddComponent<RectTransform>().Stretch();
  plain.AddComponent<Image>();  // a rectangle: nothing to prepare

  RecordingDevice device;
  const std::vector<Preparation> found = Renderer::CollectPreparations(scene, device);
  // Five world entries and two of the canvas. The disabled sprite, the empty text and the plain
  // rectangle add none.
  ASSERT_EQ(found.size(), 7u);
  EXPECT_EQ(found[0].name, "panel");
  // Three units at scale 2 and 48 pixels per unit are 288 pixels; the height comes to 96.
  EXPECT_FLOAT_EQ(found[0].size.x, 3 * 2 * 48);
  EXPECT_FLOAT_EQ(found[0].size.y, 1 * 2 * 48);
  EXPECT_EQ(found[1].name, "tile");
  // A world text at the height it is drawn at: its font size, scaled.
  EXPECT_EQ(found[2].name, "Q");
  EXPECT_TRUE(found[2].isText);
  // The letter's own scale of 0.5 cancels the board's 2, so the height is 1.5 * 48 = 72 pixels.
  EXPECT_FLOAT_EQ(found[2].pixelHeight, 1.5f * 2 * 0.5f * 48);
  EXPECT_EQ(found[3].name, "hand");
  EXPECT_FLOAT_EQ(found[3].color.a, 1.0f);
  EXPECT_EQ(found[4].name, "dot");
  EXPECT_TRUE(found[4].isMask);
  EXPECT_FLOAT_EQ(found[4].size.x, 0.5f * 2 * 48);
  EXPECT_FLOAT_EQ(found[4].size.y, 0.25f * 2 * 48);
  // One object with both an image and a text gives two entries, the image first.
  EXPECT_EQ(found[5].name, "badge");
  EXPECT_FALSE(found[5].isText);
  EXPECT_EQ(found[6].name, "Well done");
  EXPECT_TRUE(found[6].isText);
  EXPECT_GT(found[6].pixelHeight, 0.0f);
  Camera::SetMain(nullptr);
}

namespace {
// Writes down the names of prepared sprites and texts in one shared list, so a test can read the
// order across both kinds.
class PreparingDevice : public RecordingDevice {
 public:
  std::vector<std::string> prepared;
  bool drawsFrames = true;  // false: a headless run's device
  bool wantsFrame() const override { return drawsFrames; }
  void PrepareSprite(const std::string& sprite, Vec2, Color) override { prepared.push_back(sprite); }
  void PrepareText(const std::string& text, const std::string&, float, TextAlign, Color) override {
    prepared.push_back(text);
  }
};
}  // namespace

TEST(FrameLoopPreparations, ScreensAreMadeReadyAFewAFrameAndLargePicturesAtOnce) {
  Device::SetScreen(540, 960);
  Scene scene;
  GameObject& canvasObject = scene.CreateObject("UICanvas");
  canvasObject.AddComponent<Canvas>();
  // Uses the name for both the object and its sprite, so the recorded names can be traced back to
  // the calls below. The object is inactive, as a screen not yet opened would be.
  const auto image = [&](const char* name, Vec2 size) {
    GameObject& o = canvasObject.CreateChild(name);
    o.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, {0, 0}, size);
    o.AddComponent<Image>().sprite = name;
    o.SetActive(false);  // not on show yet
  };
  image("small_a", {40, 40});
  image("backdrop", {540, 960});
  image("small_b", {40, 40});
  GameObject& label = canvasObject.CreateChild("Label");
  label.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100});
  label.AddComponent<Text>().text = "Later";

  PreparingDevice device;
  FrameLoop loop(scene, &device);
  // The argument is an area: 300 * 300 is 90000. The backdrop is above it both in canvas units
  // (518400) and at half scale in pixels (129600), while the small images are far below.
  loop.BeginPreparingScreens(300.0f * 300.0f);
  EXPECT_EQ(device.prepared, std::vector<std::string>{"backdrop"}) << "the large picture is made at once";
  ASSERT_TRUE(loop.preparingScreens());
  // A budget of nothing still makes one picture a frame, in the screens' order.
  EXPECT_TRUE(loop.PrepareSome(0.0));
  EXPECT_EQ(device.prepared.back(), "small_a");
  EXPECT_TRUE(loop.PrepareSome(0.0));
  EXPECT_EQ(device.prepared.back(), "small_b");
  EXPECT_FALSE(loop.PrepareSome(0.0));
  EXPECT_EQ(device.prepared.back(), "Later");
  EXPECT_FALSE(loop.preparingScreens());
  EXPECT_FALSE(loop.PrepareSome(1.0));
  EXPECT_EQ(device.prepared.size(), 4u) << "nothing is made twice";

  // All at once, the same pictures.
  device.prepared.clear();
  // Preparing all at once keeps tree order, with the backdrop between the small images, and makes
  // them again although the earlier list was finished.
  loop.PrepareScreens();
  EXPECT_EQ(device.prepared, (std::vector<std::string>{"small_a", "backdrop", "small_b", "Later"}));
}

// Asks are stored by the scene and taken over by the loop's next step; only PrepareSome then makes
// the pictures. The panel is on show outside the requested subtree, so it must not appear in the
// first list.
TEST(FrameLoopPreparations, ASubtreeAskedForAheadIsMadeReadyOverTheNextFrames) {
  Device::SetScreen(540, 960);
  Scene scene;
  GameObject& cameraObject = scene.CreateObject("Camera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.orthographicSize = 10;
  Camera::SetMain(&camera);
  GameObject& board = scene.CreateObject("Board");
  board.AddComponent<SpriteRenderer>("panel", Vec2{3, 1});  // on show: not asked for
  GameObject& ready = board.CreateChild("ReadyLetters");
  ready.SetActive(false);
  for (const char* letter : {"A", "B"}) ready.CreateChild(letter).AddComponent<TextMesh>().text = letter;
  GameObject& gone = scene.CreateObject("Gone");
  gone.AddComponent<TextMesh>().text = "never";

  PreparingDevice device;
  FrameLoop loop(scene, &device);
  scene.PrepareAhead(ready);
  scene.PrepareAhead(gone);
  // The ask is still waiting when its object is destroyed, so it must be dropped and not followed
  // to an object that is gone.
  scene.Destroy(&gone);  // destroyed in the same frame: nothing of it is made
  EXPECT_FALSE(loop.preparingScreens()) << "asks are taken by the frame";
  loop.Step(1.0f / 60.0f);
  ASSERT_TRUE(loop.preparingScreens());
  EXPECT_TRUE(loop.PrepareSome(0.0));
  EXPECT_FALSE(loop.PrepareSome(0.0));
  EXPECT_EQ(device.prepared, (std::vector<std::string>{"A", "B"}));
  // The screens' list made after an ask keeps what was asked for, after the screens.
  device.prepared.clear();
  scene.PrepareAhead(ready);
  loop.Step(1.0f / 60.0f);
  // With so large a threshold nothing counts as large, so everything goes onto the list. The
  // letters come twice: once from the walk over all screens and once from the pending ask.
  loop.BeginPreparingScreens(1e9f);
  // The body is empty because the call itself does the work; the loop ends when no item is left.
  while (loop.PrepareSome(1.0)) {
  }
  EXPECT_EQ(device.prepared, (std::vector<std::string>{"panel", "A", "B", "A", "B"}));
  // A run that draws no frames makes nothing ready and keeps no list of asks.
  device.drawsFrames = false;
  // Several frames of asks check that they are discarded and do not pile up when no frame is
  // wanted.
  for (int frame = 0; frame < 3; ++frame) {
    scene.PrepareAhead(ready);
    loop.Step(1.0f / 60.0f);
  }
  EXPECT_FALSE(loop.preparingScreens());
  Camera::SetMain(nullptr);
}
