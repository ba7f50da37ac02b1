// The SDL backend without a display: a small scene drawn headless to PNG and
// checked at a few pixels, SDL events turned into touches and pauses, and
// one-shot sounds on the mixer.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <vector>

#include <array>
#include "backends/sdl/SdlBackend.h"
#include "backends/sdl/ShapeMesh.h"
#include "backends/sdl/SvgSizing.h"
#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Log.h"

using namespace Engine;
using namespace Engine::Sdl;
namespace fs = std::filesystem;

namespace {

// Draws small scenes through the SDL backend, saves them as PNG files and checks chosen pixels,
// and feeds made-up SDL events and sounds to the input and audio code. A drawing test builds a
// backend from the fixture's options, calls BeginFrame, the draw calls and EndFrame, saves a
// screenshot and reads it back with Picture, whose coordinates match the device's. An input test
// pushes events, lets PollEvents take them in and then calls Input::BeginFrame, which makes them
// visible as touches. The SVG and mesh tests need no backend.
const std::map<std::string, std::string> kFonts = {
    {"regular", "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf"},
    {"medium", "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf"},
    {"bold", "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"},
    {"display", "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf"},
};

const Color kBackground{0.1f, 0.15f, 0.3f, 1.0f};

// Plain ints, so that Near can subtract channels without wrapping round; alpha is left out.
struct Pixel {
  int r, g, b;
};

// Each channel may differ by up to the tolerance, limit included, so 3 allows 51, 204, 102 to come
// back as 54, 201, 105.
bool Near(Pixel p, Pixel q, int tolerance) {
  return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
         std::abs(p.b - q.b) <= tolerance;
}

std::ostream& operator<<(std::ostream& out, Pixel p) {
  return out << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

// kBackground in bytes: 0.1 x 255 = 25.5, 0.15 x 255 = 38.25 and 0.3 x 255 = 76.5, rounded. The
// two must be changed together.
const Pixel kBackgroundPixel{26, 38, 77};

// A white card with a red corner at its top left: which way it is turned shows.
const char* const kCornerCard =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10' width='10' height='10'>"
    "<rect width='10' height='10' fill='#ffffff'/><rect width='4' height='4' fill='#ff0000'/></svg>";

// A PNG read back, sampled in screen coordinates (origin bottom-left, y up).
class Picture {
 public:
  // The picture is converted to one fixed pixel format, whatever the PNG was stored as, because At
  // reads that layout directly. If loading or converting fails, surface_ stays null and loaded()
  // tells it.
  explicit Picture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded) {
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Picture() { SDL_FreeSurface(surface_); }
  // The object owns its surface; a copy would free it twice.
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  // Must be true before width(), height() or At() is called, as they follow the pointer unchecked.
  bool loaded() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  // Turns a point with y up into a row counted from the top: in a picture 360 high, y 320 gives
  // row 40 and y 197.5 gives floor(162.5) = 162.
  Pixel At(float x, float y) const {
    // Points outside the picture are moved to its nearest edge pixel, so a probe beyond the border
    // reads the border's colour. The same limit on the row catches y 0, which would give one past
    // the last.
    const int column = std::clamp(static_cast<int>(std::floor(x)), 0, surface_->w - 1);
    const int row = std::clamp(static_cast<int>(std::floor(surface_->h - y)), 0, surface_->h - 1);
    // Rows are pitch bytes apart, which may be more than four times the width.
    const auto* line = static_cast<const std::uint8_t*>(surface_->pixels) + row * surface_->pitch;
    // Copied out as a whole 32-bit value: ARGB8888 is defined on that value, so the shifts hold on
    // either byte order, and memcpy needs no alignment.
    std::uint32_t value = 0;
    std::memcpy(&value, line + column * 4, 4);
    return {static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
            static_cast<int>(value & 0xFF)};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

// Binary mode keeps the bytes as given, and the stream closes on return, so the file is complete
// before a backend reads it.
void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// A short mono 16-bit tone as a WAV file.
void WriteTone(const fs::path& path, float seconds) {
  const std::uint32_t rate = 22050;
  // Two seconds give 44100 samples, thus 88200 bytes of data.
  const std::uint32_t samples = static_cast<std::uint32_t>(rate * seconds);
  std::vector<std::int16_t> data(samples);
  for (std::uint32_t i = 0; i < samples; ++i)
    data[i] = static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * 440 * i / rate));
  std::ofstream out(path, std::ios::binary);
  // The numbers go out in the machine's own byte order, while WAV wants the low byte first, so
  // this relies on a little-endian machine.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF length leaves out the first 8 of the 44 header bytes, hence 36 plus the data.
  u32(36 + samples * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(samples * 2);
  out.write(reinterpret_cast<const char*>(data.data()), samples * 2);
}

// Each test gets its own directory of sprites and sounds and a freshly reset input state; the
// backend itself is built by the test, which picks the mode and size.
class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time in separate
    // processes from sharing files.
    dir_ = fs::temp_directory_path() / ("lexigrove-sdl-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "sprites");
    fs::create_directories(dir_ / "sounds");
    // A white square, stretched wherever it is drawn.
    WriteFile(dir_ / "sprites/square.svg",
              "<?xml version=\"1.0\"?>\n<!-- a plain square -->\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\" width=\"10\" height=\"10\">"
              "<rect width=\"10\" height=\"10\" fill=\"#ffffff\"/></svg>");
    // A red disc, sized by width and height only.
    WriteFile(dir_ / "sprites/dot.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'>"
              "<circle cx='10' cy='10' r='10' fill='#ff0000'/></svg>");
    Input::Reset();
  }
  // Input is shared by the process, so it is reset here as well, for tests that do not use this
  // fixture.
  void TearDown() override {
    Input::Reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // Options for a backend without a window; such a backend asks for a frame only after
  // RequestFrame, but draws whenever BeginFrame is called.
  BackendOptions Headless(int width, int height) const {
    BackendOptions options;
    options.mode = Mode::Headless;
    options.width = width;
    options.height = height;
    options.spriteDir = (dir_ / "sprites").string();
    options.soundDir = (dir_ / "sounds").string();
    options.fonts = kFonts;
    return options;
  }

  // The same, drawing every frame (as a window does) into a surface.
  BackendOptions Offscreen(int width, int height) const {
    BackendOptions options = Headless(width, height);
    options.mode = Mode::Offscreen;
    return options;
  }

  fs::path dir_;
};

}  // namespace

TEST_F(SdlBackendTest, HeadlessSceneRendersToPng) {
  for (const auto& [name, path] : kFonts)
    ASSERT_TRUE(fs::exists(path)) << "font " << name << " missing: " << path;
  SdlBackend backend(Headless(240, 360));
  ASSERT_TRUE(backend.ok()) << backend.error();
  RenderDevice& device = backend.renderer();
  // Starts after the backend is built, so the check for an empty log covers the drawing, the text
  // and the screenshot, not the start.
  LogCapture log;

  device.BeginFrame(kBackground);
  // Sprites: stretched, tinted, sized from width and height, rotated.
  device.DrawSprite("square", {60, 320}, {80, 20}, 0, {0.2f, 0.8f, 0.4f, 1});
  device.DrawSprite("dot", {180, 320}, {40, 40}, 0, Color::White());
  // The bar of 60 by 8 stands upright after the turn: x 26 to 34, y 225 to 285. That is why (30,
  // 280) must be white and (45, 255) background.
  device.DrawSprite("square", {30, 255}, {60, 8}, 90, Color::White());
  // Rectangles: rounded, rotated.
  device.DrawRect({140, 255}, {80, 50}, 0, 20, {1, 0.6f, 0.1f, 1});
  device.DrawRect({215, 255}, {40, 8}, 90, 0, Color::White());
  // Lines: round caps with an edge between pixels, a colour gradient with
  // plain ends, a tapering diagonal.
  device.DrawLine({30, 190}, {150, 190}, 15, 15, Color::White(), Color::White(), true);
  device.DrawLine({30, 145}, {150, 145}, 10, 10, {1, 0, 0, 1}, {0, 0, 1, 1}, false);
  device.DrawLine({175, 215}, {225, 160}, 10, 3, {1, 1, 0, 1}, {1, 0.5f, 0, 1}, true);
  // Text, centred and left-aligned.
  device.DrawText("Lexigrove", "bold", 28, {120, 90}, TextAlign::Center, 0, Color::White());
  device.DrawText("Left", "regular", 20, {10, 50}, TextAlign::Left, 0, Color::White());
  device.DrawText("turned", "display", 18, {110, 45}, TextAlign::Center, 30, {0.6f, 1, 0.6f, 1});
  // A half-transparent rectangle over an opaque one.
  device.DrawRect({190, 25}, {60, 30}, 0, 0, {1, 0, 0, 1});
  // White at half alpha over red keeps red at 255 and lifts green and blue to about 128, which a
  // probe below expects.
  device.DrawRect({190, 25}, {30, 16}, 0, 0, {1, 1, 1, 0.5f});
  device.EndFrame();

  // Written to the build directory, not to dir_, so the picture outlives TearDown and can be
  // looked at.
  const std::string png = std::string(LEXIGROVE_TEST_BINARY_DIR) + "/sdl_headless_scene.png";
  ASSERT_TRUE(device.SaveScreenshot(png));
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
  Picture picture(png);
  ASSERT_TRUE(picture.loaded()) << IMG_GetError();
  ASSERT_EQ(picture.width(), 240);
  ASSERT_EQ(picture.height(), 360);

  struct Probe {
    const char* what;
    Vec2 at;
    Pixel expected;
    int tolerance;
  };
  const Pixel green{51, 204, 102}, red{255, 0, 0}, white{255, 255, 255}, orange{255, 153, 26};
  // Many points lie close to an edge, inside or outside, so that a wrong size, turn or radius
  // shows. The rounded corner has its centre at (160, 260); (178, 278) is 25.5 away, more than the
  // radius of 20, so it is cut. The round cap has radius 7.5 about (150, 190): (154, 194) is 5.7
  // away and white, (157, 196.5) is 9.6 away and background.
  const Probe probes[] = {
      {"tinted sprite centre", {60, 320}, green, 3},
      {"sprite stretched to its right end", {97, 320}, green, 3},
      {"above the stretched sprite", {60, 334}, kBackgroundPixel, 2},
      {"disc sprite centre", {180, 320}, red, 3},
      {"disc sprite near its rim", {180 + 15, 320}, red, 3},
      {"disc sprite's bounding-box corner", {180 + 18, 320 + 18}, kBackgroundPixel, 2},
      {"rotated sprite, along its length", {30, 280}, white, 3},
      {"beside the rotated sprite", {45, 255}, kBackgroundPixel, 2},
      {"rounded rect centre", {140, 255}, orange, 3},
      {"rounded rect edge middle", {140 + 38, 255}, orange, 3},
      {"rounded rect's cut corner", {140 + 38, 255 + 23}, kBackgroundPixel, 2},
      {"rotated rect, along its length", {215, 255 + 17}, white, 3},
      {"beside the rotated rect", {215 + 12, 255}, kBackgroundPixel, 2},
      {"line middle", {90, 190}, white, 2},
      {"round cap beyond the end", {150 + 5, 190}, white, 3},
      {"round cap, diagonally", {150 + 4, 190 + 4}, white, 3},
      {"beyond the round cap", {150 + 12, 190}, kBackgroundPixel, 2},
      {"square cap's corner is not drawn", {150 + 7, 190 + 6.5f}, kBackgroundPixel, 2},
      {"plain end: beyond it", {150 + 4, 145}, kBackgroundPixel, 2},
      {"translucent white over red", {190, 25}, {255, 128, 128}, 4},
      {"the red around it", {190 + 25, 25}, red, 2},
  };
  for (const Probe& p : probes) {
    const Pixel got = picture.At(p.at.x, p.at.y);
    EXPECT_TRUE(Near(got, p.expected, p.tolerance))
        << p.what << " at (" << p.at.x << ", " << p.at.y << "): " << got << ", expected " << p.expected;
  }

  // The gradient runs from red to blue.
  const Pixel start = picture.At(36, 145), end = picture.At(144, 145);
  // At x 36 the line is 5 % along, so red is about 242 and blue about 13; the other end mirrors
  // this. The limits leave room for small differences in blending.
  EXPECT_GT(start.r, 200);
  EXPECT_LT(start.b, 60);
  EXPECT_GT(end.b, 200);
  EXPECT_LT(end.r, 60);
  // The tapering diagonal is drawn along its middle.
  const Pixel middle = picture.At(200, 187.5f);
  EXPECT_GT(middle.r, 200);
  EXPECT_GT(middle.g, 120);

  // The round-capped line's top edge lies between pixel centres: the edge row
  // is a blend, neither background nor white (anti-aliased).
  const Pixel edge = picture.At(90, 197.5f);
  // The edge at y 197.5 runs through the middle of the pixel row from 197 to 198, so half cover
  // gives a red of about (26 + 255) / 2 = 140; the limits are 86 and 230.
  EXPECT_GT(edge.r, kBackgroundPixel.r + 60) << edge;
  EXPECT_LT(edge.r, 230) << edge;

  // Text: many lit pixels, some fully white, inside its measured box, none
  // just outside it.
  const Vec2 box = device.MeasureText("Lexigrove", "bold", 28);
  ASSERT_GT(box.x, 60);
  ASSERT_GT(box.y, 20);
  int lit = 0, full = 0, total = 0;
  // Starts half a pixel inside the box and steps by whole pixels, so no sample falls outside it.
  for (float y = 90 - box.y / 2 + 0.5f; y < 90 + box.y / 2; y += 1)
    for (float x = 120 - box.x / 2 + 0.5f; x < 120 + box.x / 2; x += 1) {
      const Pixel p = picture.At(x, y);
      ++total;
      if (!Near(p, kBackgroundPixel, 8)) ++lit;
      if (Near(p, white, 10)) ++full;
    }
  EXPECT_GT(lit, total / 10);
  EXPECT_GT(full, 20);
  for (float y = 90 - box.y / 2 + 0.5f; y < 90 + box.y / 2; y += 1) {
    EXPECT_TRUE(Near(picture.At(120 - box.x / 2 - 3, y), kBackgroundPixel, 2)) << "left of the text, y " << y;
    EXPECT_TRUE(Near(picture.At(120 + box.x / 2 + 3, y), kBackgroundPixel, 2))
        << "right of the text, y " << y;
  }
  // Left-aligned text starts at its anchor.
  const Vec2 left = device.MeasureText("Left", "regular", 20);
  int leftLit = 0;
  for (float y = 50 - left.y / 2 + 0.5f; y < 50 + left.y / 2; y += 1) {
    // x 7.5 is 2.5 left of the anchor at 10. Text centred on the anchor would spill over it and
    // fail here.
    EXPECT_TRUE(Near(picture.At(7.5f, y), kBackgroundPixel, 2)) << "before the anchor, y " << y;
    for (float x = 10.5f; x < 10 + left.x; x += 1)
      leftLit += Near(picture.At(x, y), kBackgroundPixel, 8) ? 0 : 1;
  }
  EXPECT_GT(leftLit, 30);
}

// The last argument picks the side: false draws the sprite outside the masks, true draws it inside
// them.
TEST_F(SdlBackendTest, MaskedSpriteShowsOnlyOutsideOrOnlyInsideTheMasks) {
  SdlBackend backend(Headless(240, 120));
  ASSERT_TRUE(backend.ok()) << backend.error();
  RenderDevice& device = backend.renderer();
  // A window: the disc, and a bar turned by 90 degrees below it.
  const std::vector<RenderDevice::MaskShape> masks{{"dot", {60, 60}, {40, 40}, 0},
                                                   {"square", {60, 20}, {30, 6}, 90}};
  for (int frame = 0; frame < 2; ++frame) {  // the second frame draws from the cache
    device.BeginFrame(kBackground);
    device.DrawMaskedSprite("square", {60, 60}, {100, 100}, 0, {1, 0, 0, 1}, masks, false);
    device.DrawMaskedSprite("square", {180, 60}, {100, 100}, 0, {0, 1, 0, 1},
                            {{"dot", {180, 60}, {40, 40}, 0}}, true);
    device.EndFrame();
  }
  const std::string png = std::string(LEXIGROVE_TEST_BINARY_DIR) + "/sdl_masked_sprites.png";
  ASSERT_TRUE(device.SaveScreenshot(png));
  Picture picture(png);
  ASSERT_TRUE(picture.loaded()) << IMG_GetError();
  const Pixel red{255, 0, 0}, green{0, 255, 0};
  EXPECT_TRUE(Near(picture.At(60, 60), kBackgroundPixel, 8)) << "the window shows what lies under the cover";
  EXPECT_TRUE(Near(picture.At(20, 100), red, 8)) << "the cover stays outside the window";
  EXPECT_TRUE(Near(picture.At(60, 20), kBackgroundPixel, 8)) << "the turned bar is a window too";
  // Left unturned, the bar would reach from x 45 to 75 and open this point; turned, it spans 57 to
  // 63.
  EXPECT_TRUE(Near(picture.At(50, 20), red, 8)) << "beside the turned bar the cover stays";
  EXPECT_TRUE(Near(picture.At(180, 60), green, 8)) << "an inside sprite shows within the mask";
  // (140, 100) lies within the second sprite's square of 130 to 230 but outside its disc.
  EXPECT_TRUE(Near(picture.At(140, 100), kBackgroundPixel, 8)) << "and nowhere else";
}

TEST_F(SdlBackendTest, HeadlessDrawsOnlyRequestedFramesAndSetsDeviceFacts) {
  SdlBackend backend(Headless(200, 300));
  ASSERT_TRUE(backend.ok());
  EXPECT_EQ(Device::screenWidth(), 200);
  EXPECT_EQ(Device::screenHeight(), 300);
  EXPECT_EQ(Device::safeArea(), (Rect{0, 0, 200, 300}));
  // The second inset becomes the area's y; the size is 200 - 0 - 10 = 190 by 300 - 30 - 40 = 230.
  backend.SetSafeAreaInsets(0, 30, 10, 40);
  EXPECT_EQ(Device::safeArea(), (Rect{0, 30, 190, 230}));
  EXPECT_EQ(Device::model(), "Desktop");
  EXPECT_EQ(Device::operatingSystem().rfind(SDL_GetPlatform(), 0), 0u) << Device::operatingSystem();

  RenderDevice& device = backend.renderer();
  EXPECT_FALSE(device.wantsFrame());
  // A request lasts for one frame: once that frame has ended, wantsFrame is false again.
  backend.RequestFrame();
  EXPECT_TRUE(device.wantsFrame());
  device.BeginFrame(Color::Black());
  device.EndFrame();
  EXPECT_FALSE(device.wantsFrame());
  EXPECT_FALSE(device.SaveScreenshot((dir_ / "no-such-folder" / "shot.png").string()));
}

TEST_F(SdlBackendTest, MissingSpriteIsReportedOnceAndDrawsNothing) {
  SdlBackend backend(Headless(64, 64));
  SdlRenderDevice& device = backend.renderer();
  LogCapture log;
  device.BeginFrame(Color::Black());
  // Two sizes of the same name, so a report made once per size would show up as a second line.
  device.DrawSprite("nowhere", {32, 32}, {40, 40}, 0, Color::White());
  device.DrawSprite("nowhere", {32, 32}, {20, 20}, 0, Color::White());
  device.EndFrame();
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_NE(log.Lines()[0].text.find("nowhere"), std::string::npos);

  const std::string png = (dir_ / "missing.png").string();
  ASSERT_TRUE(device.SaveScreenshot(png));
  Picture picture(png);
  ASSERT_TRUE(picture.loaded());
  // Tolerance 0: the missing picture leaves no trace in the frame, not even a placeholder.
  EXPECT_TRUE(Near(picture.At(32, 32), {0, 0, 0}, 0));
}

TEST_F(SdlBackendTest, CachesAreKeyedBySizeBucketAndBounded) {
  // Buckets never shrink a sprite and grow it by little.
  for (int n = 1; n <= 4096; ++n) {
    const int bucket = SdlRenderDevice::SpriteBucket(static_cast<float>(n));
    ASSERT_GE(bucket, n);
    // Growth is at most 4 pixels or a sixteenth, whichever is more: 40 may become 44 and 320 may
    // become 340.
    ASSERT_LE(bucket, n + std::max(4, n / 16)) << n;
  }
  EXPECT_EQ(SdlRenderDevice::SpriteBucket(49.3f), SdlRenderDevice::SpriteBucket(51.0f));

  SdlBackend backend(Headless(128, 128));
  SdlRenderDevice& device = backend.renderer();
  device.BeginFrame(Color::Black());
  device.DrawSprite("square", {64, 64}, {49.3f, 49.3f}, 0, Color::White());
  // 51 falls in the same bucket as 49.3, so the count stays at 1; a width of 100 is a new bucket
  // and makes a second picture.
  device.DrawSprite("square", {64, 64}, {51, 51}, 0, Color::White());
  EXPECT_EQ(device.cachedSpriteCount(), 1u);
  device.DrawSprite("square", {64, 64}, {100, 51}, 0, Color::White());
  EXPECT_EQ(device.cachedSpriteCount(), 2u);

  device.DrawText("same", "bold", 16, {64, 64}, TextAlign::Center, 0, Color::White());
  // Another alignment and colour still find the first picture, so neither counts in the key.
  device.DrawText("same", "bold", 16, {64, 64}, TextAlign::Left, 0, {1, 0, 0, 1});
  EXPECT_EQ(device.cachedTextCount(), 1u);
  // More different texts than the bound of 512. The lower limit of 100 rules out a cache that
  // throws nearly everything away when it is full.
  for (int i = 0; i < 700; ++i)
    device.DrawText("text " + std::to_string(i), "bold", 12, {64, 64}, TextAlign::Center, 0, Color::White());
  EXPECT_LE(device.cachedTextCount(), 512u);
  EXPECT_GE(device.cachedTextCount(), 100u);
  device.EndFrame();
}

TEST_F(SdlBackendTest, UnknownFontFallsBackWithOneReport) {
  SdlBackend backend(Headless(64, 64));
  SdlRenderDevice& device = backend.renderer();
  LogCapture log;
  const Vec2 regular = device.MeasureText("Word", "regular", 20);
  // An unknown name is measured with the regular font, hence the equal sizes, and the repeat on
  // the next line must add no second report.
  const Vec2 unknown = device.MeasureText("Word", "fancy", 20);
  device.MeasureText("Word", "fancy", 20);
  EXPECT_EQ(unknown, regular);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("fancy"), std::string::npos);
  // Two lines are as tall as one line plus a line skip, as wide as the wider.
  const Vec2 one = device.MeasureText("Wide line", "regular", 20);
  const Vec2 two = device.MeasureText("Wide line\nab", "regular", 20);
  EXPECT_EQ(two.x, one.x);
  // A second line that was laid over the first, or ignored, would leave the height below this.
  EXPECT_GT(two.y, one.y * 1.5f);
}

TEST(SvgSizing, RootIsResizedAndStretched) {
  struct Case {
    const char* document;
    const char* viewBox;  // nullptr: no result
  };
  // The cases cover a viewBox that is kept, one built from width and height with the px unit
  // dropped, a commented-out svg tag that must not be taken for the root, and three documents
  // without a result: no size at all, a different root element and a tag that is not closed.
  const Case cases[] = {
      {"<svg viewBox=\"0 0 10 10\" width=\"10\" height=\"10\"><rect/></svg>", "0 0 10 10"},
      {"<?xml version='1.0'?><!-- <svg> --><svg width='24px' height='12' preserveAspectRatio='xMidYMid'/>",
       "0 0 24.000000 12.000000"},
      {"<svg\n  xmlns=\"http://www.w3.org/2000/svg\"\n  viewBox='-5 -5 10 10'>", "-5 -5 10 10"},
      {"<svg xmlns='http://www.w3.org/2000/svg'><circle r='3'/></svg>", nullptr},
      {"<html><svg viewBox='0 0 1 1'/></html>", nullptr},
      {"<svg viewBox='0 0 1 1", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> sized = StretchSvg(c.document, 30, 20);
    if (!c.viewBox) {
      EXPECT_FALSE(sized) << c.document;
      continue;
    }
    ASSERT_TRUE(sized) << c.document;
    EXPECT_NE(sized->find("viewBox=\"" + std::string(c.viewBox) + "\""), std::string::npos) << *sized;
    EXPECT_NE(sized->find("width=\"30\" height=\"20\" preserveAspectRatio=\"none\""), std::string::npos)
        << *sized;
    // The document's own ratio and width must be gone, as an attribute given twice is an XML
    // error.
    EXPECT_EQ(sized->find("xMidYMid"), std::string::npos) << *sized;
    EXPECT_EQ(sized->find("width=\"10\""), std::string::npos) << *sized;
  }
}

namespace {

// The opacity a mesh gives a point: each triangle holding it adds its
// interpolated alpha over what lies below.
float MeshAlpha(const Mesh& mesh, Vec2 p) {
  // What still shows through. Two layers of 0.5 over one point leave 0.5 x 0.5 = 0.25 clear, an
  // opacity of 0.75, so an overlap gives itself away.
  float clear = 1;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const MeshVertex& a = mesh.vertices[mesh.indices[i]];
    const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
    const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
    const float area = (b.position.x - a.position.x) * (c.position.y - a.position.y) -
                       (c.position.x - a.position.x) * (b.position.y - a.position.y);
    // A triangle without area covers nothing and would make edge divide by almost zero.
    if (std::abs(area) < 1e-9f) continue;
    // Weight of the corner opposite the edge from u to v. Dividing by the signed area makes the
    // weights of an inner point positive for either winding, and the three add up to 1.
    auto edge = [&](Vec2 u, Vec2 v) {
      return ((v.x - u.x) * (p.y - u.y) - (p.x - u.x) * (v.y - u.y)) / area;
    };
    const float wa = edge(b.position, c.position), wb = edge(c.position, a.position),
                wc = edge(a.position, b.position);
    // The small margin keeps points on an edge from slipping between triangles through rounding;
    // on a shared edge both triangles then count.
    if (wa < -1e-5f || wb < -1e-5f || wc < -1e-5f) continue;
    clear *= 1 - (wa * a.color.a + wb * b.color.a + wc * c.color.a);
  }
  return 1 - clear;
}

}  // namespace

TEST(ShapeMesh, ShapesAreCoveredOnceWithASoftRim) {
  const Color half{1, 1, 1, 0.5f};
  struct Case {
    const char* what;
    Vec2 at;
    float alpha;
  };
  // A translucent round-capped line of width 10 from (0,0) to (40,0): the
  // caps and the body never overlap, so no point gets darker than the colour.
  // (Points are kept off the edges that triangles share.)
  Mesh line;
  AppendLine(line, {0, 0}, {40, 0}, 10, 10, half, half, true);
  // A tapering line with plain ends, and a rounded rectangle turned 90 degrees.
  Mesh taper;
  // The half width falls from 5 to 1, so at x 39 it is 1.1: (39, 0) is covered and (39, 2) is not.
  AppendLine(taper, {0, 0}, {40, 0}, 10, 2, Color::White(), Color::White(), false);
  Mesh rect;
  // Turned by 90 degrees the box is 20 wide and 40 tall, which puts (0, 18) inside and (11, 0)
  // outside.
  AppendRoundedRect(rect, {0, 0}, {40, 20}, 90, 6, Color::White());
  // The rim fades across the edge, so a point on it has half the colour's alpha: 0.25 for the
  // translucent line, 0.5 for the opaque shapes. By 0.6 beyond the edge nothing is left.
  const std::pair<const Mesh*, std::vector<Case>> meshes[] = {
      {&line,
       {{"middle", {20.3f, 1.3f}, 0.5f},
        {"where body meets cap", {40.3f, 2.9f}, 0.5f},
        {"inside the end cap", {43, 0}, 0.5f},
        {"inside the start cap", {-3, -2}, 0.5f},
        {"on the edge", {21.3f, 5}, 0.25f},
        {"past the rim", {20, 5.6f}, 0},
        {"past the cap", {45.6f, 0}, 0},
        {"where a square end would reach", {44, 4}, 0}}},
      {&taper,
       {{"wide end", {1, 4}, 1},
        {"narrow end is narrow", {39, 2}, 0},
        {"narrow end's middle", {39, 0}, 1},
        {"past the plain end", {40.6f, 0}, 0},
        {"on the plain end", {40, 0}, 0.5f}}},
      {&rect,
       {{"centre", {0, 0}, 1},
        {"turned: tall", {0, 18}, 1},
        {"turned: narrow", {11, 0}, 0},
        {"edge", {10, 3.1f}, 0.5f},
        {"rounded corner cut", {9.5f, 19.5f}, 0}}},
  };
  for (const auto& [mesh, cases] : meshes)
    for (const Case& c : cases) EXPECT_NEAR(MeshAlpha(*mesh, c.at), c.alpha, 0.03f) << c.what;
}

namespace {

// SDL_Event is a union, so the fields must be filled through the member that fits the type.
// Positions are in pixels with y down.
void PushMouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
  }
  // SDL_PushEvent gives 1 on success, 0 if a filter dropped the event. The ASSERT ends this
  // helper, not the calling test.
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// Finger positions are fractions of the window, not pixels, with y down.
void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushKey(SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushType(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

}  // namespace

TEST_F(SdlBackendTest, MouseAndTouchEventsBecomeTouchPhases) {
  SdlBackend backend(Headless(200, 400));
  // Starting SDL may leave events of its own in the queue; they must not mix with the test's.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // The order matters: PollEvents hands the queued events to Input, and BeginFrame then turns them
  // into the touch state of one frame.
  auto frame = [&] {
    EXPECT_TRUE(backend.PollEvents());
    Input::BeginFrame();
  };

  PushMouse(SDL_MOUSEBUTTONDOWN, 10, 20);
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch().phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch().position, Vec2(10, 380));  // y up from the bottom

  PushMouse(SDL_MOUSEMOTION, 30, 50);
  frame();
  EXPECT_EQ(Input::GetTouch().phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch().position, Vec2(30, 350));
  // The movement since the last frame, in y-up terms: 30 - 10 = 20 and 350 - 380 = -30.
  EXPECT_EQ(Input::GetTouch().deltaPosition, Vec2(20, -30));

  PushMouse(SDL_MOUSEBUTTONDOWN, 90, 90, SDL_BUTTON_RIGHT);  // other buttons do nothing
  frame();
  EXPECT_EQ(Input::GetTouch().phase, TouchPhase::Stationary);

  PushMouse(SDL_MOUSEBUTTONUP, 30, 50);
  frame();
  // A touch that has ended is still reported for one frame, so the game can see its end; the frame
  // after has none.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch().phase, TouchPhase::Ended);
  frame();
  EXPECT_EQ(Input::touchCount(), 0);

  // No touch from: moving without a press, a right press, a mouse event
  // that SDL made up from a touch.
  PushMouse(SDL_MOUSEMOTION, 40, 40);
  PushMouse(SDL_MOUSEBUTTONDOWN, 40, 40, SDL_BUTTON_RIGHT);
  PushMouse(SDL_MOUSEBUTTONDOWN, 40, 40, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  frame();
  EXPECT_EQ(Input::touchCount(), 0);

  // Fingers: the first one counts, a second one is ignored.
  PushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
  PushFinger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch().phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch().position, Vec2(50, 200));
  PushFinger(SDL_FINGERMOTION, 8, 0.1f, 0.1f);
  PushFinger(SDL_FINGERUP, 8, 0.1f, 0.1f);
  frame();
  EXPECT_EQ(Input::GetTouch().phase, TouchPhase::Stationary);
  PushFinger(SDL_FINGERUP, 7, 0.5f, 0.25f);
  frame();
  EXPECT_EQ(Input::GetTouch().phase, TouchPhase::Ended);
  // The release brings its own position: 0.5 x 200 = 100 and (1 - 0.25) x 400 = 300.
  EXPECT_EQ(Input::GetTouch().position, Vec2(100, 300));
}

TEST_F(SdlBackendTest, BackKeyPauseAndQuitEvents) {
  SdlBackend backend(Headless(100, 100));
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  std::vector<bool> pauses;
  backend.onPause = [&](bool paused) { pauses.push_back(paused); };

  PushKey(SDLK_ESCAPE);
  EXPECT_TRUE(backend.PollEvents());
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetBackKeyDown());
  PushKey(SDLK_ESCAPE, true);  // held down: no new press
  PushKey(SDLK_a);
  backend.PollEvents();
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetBackKeyDown());
  // SDL's code for the back button of a phone counts the same as Escape.
  PushKey(SDLK_AC_BACK);
  backend.PollEvents();
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetBackKeyDown());

  // Going to the background cancels a press in progress and pauses once.
  PushMouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  // The press has to reach Input before the switch to the background, or there would be nothing to
  // cancel.
  backend.PollEvents();
  Input::BeginFrame();
  PushType(SDL_APP_WILLENTERBACKGROUND);
  PushType(SDL_APP_WILLENTERBACKGROUND);
  backend.PollEvents();
  Input::BeginFrame();
  // Canceled and not Ended, so the game need not take the interruption for a tap.
  EXPECT_EQ(Input::GetTouch().phase, TouchPhase::Canceled);
  EXPECT_TRUE(Application::isPaused());
  PushType(SDL_APP_DIDENTERFOREGROUND);
  backend.PollEvents();
  EXPECT_FALSE(Application::isPaused());
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));

  PushType(SDL_QUIT);
  EXPECT_FALSE(backend.PollEvents());
}

TEST_F(SdlBackendTest, OffscreenWindowDrawsEveryFrame) {
  SdlBackend backend(Offscreen(120, 200));
  ASSERT_TRUE(backend.ok()) << backend.error();
  EXPECT_EQ(Device::screenWidth(), 120);
  EXPECT_EQ(Device::screenHeight(), 200);
  EXPECT_TRUE(backend.PollEvents());
  EXPECT_FALSE(Application::isPaused());
  RenderDevice& device = backend.renderer();
  // True without RequestFrame, and true again after the frame is shown, unlike a headless backend.
  ASSERT_TRUE(device.wantsFrame());
  device.BeginFrame(kBackground);
  device.DrawRect({60, 150}, {40, 40}, 0, 8, {0, 1, 0, 1});
  device.DrawLine({20, 50}, {100, 50}, 12, 12, Color::White(), Color::White(), true);
  device.EndFrame();
  backend.Present();
  EXPECT_TRUE(device.wantsFrame());

  const std::string png = (dir_ / "offscreen.png").string();
  ASSERT_TRUE(device.SaveScreenshot(png));
  Picture picture(png);
  ASSERT_TRUE(picture.loaded());
  EXPECT_TRUE(Near(picture.At(60, 150), {0, 255, 0}, 3)) << picture.At(60, 150);
  EXPECT_TRUE(Near(picture.At(60, 50), {255, 255, 255}, 3)) << picture.At(60, 50);
  EXPECT_TRUE(Near(picture.At(60, 100), kBackgroundPixel, 2)) << picture.At(60, 100);
}

TEST_F(SdlBackendTest, MixerPlaysOverlappingOneShotsAtTheirVolume) {
  // SDL's dummy driver needs no sound hardware, and the override priority beats a driver chosen
  // through the environment.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  // Long enough to be still playing when the channels are counted.
  WriteTone(dir_ / "sounds/click.wav", 2.0f);
  LogCapture log;
  {
    // Lives in a block of its own so that it closes before the hint is reset.
    SdlAudioDevice audio((dir_ / "sounds").string());
    ASSERT_TRUE(audio.isOpen());
    audio.PlayOneShot("click", 0.5f);
    audio.PlayOneShot("click", 1.0f);
    EXPECT_EQ(Mix_Playing(-1), 2);
    std::vector<int> volumes;
    // A volume of -1 asks for the channel's present volume without changing it. The mixer's full
    // volume is 128, so 0.5 gives 64.
    for (int channel = 0; channel < SdlAudioDevice::kChannels; ++channel)
      if (Mix_Playing(channel)) volumes.push_back(Mix_Volume(channel, -1));
    std::sort(volumes.begin(), volumes.end());
    EXPECT_EQ(volumes, (std::vector<int>{64, 128}));

    audio.PlayOneShot("click", 0.0f);  // silent: not played
    EXPECT_EQ(Mix_Playing(-1), 2);
    // Sounds beyond the free channels add no channel and no report: the log check below allows
    // just the one line about the missing sound.
    for (int i = 0; i < 20; ++i) audio.PlayOneShot("click", 0.3f);  // more than the channels
    EXPECT_EQ(Mix_Playing(-1), SdlAudioDevice::kChannels);

    audio.PlayOneShot("gone", 1.0f);
    audio.PlayOneShot("gone", 1.0f);
  }
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_NE(log.Lines()[0].text.find("gone"), std::string::npos);
}

TEST_F(SdlBackendTest, NoAudioDeviceMeansSilence) {
  // A driver name that does not exist makes opening fail, as on a machine without sound.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
  LogCapture log;
  {
    SdlAudioDevice audio((dir_ / "sounds").string());
    EXPECT_FALSE(audio.isOpen());
    audio.PlayOneShot("click", 1.0f);
  }
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  ASSERT_EQ(log.Lines().size(), 1u);
  // Info and not Error: a game without sound goes on, and the PlayOneShot call adds no line.
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
}

TEST_F(SdlBackendTest, PreparedPicturesAndStillOnesAreDrawnWithoutRasterisingAgain) {
  SdlBackend backend(Offscreen(120, 200));
  ASSERT_TRUE(backend.ok()) << backend.error();
  SdlRenderDevice& device = backend.renderer();
  const Color tint{1, 0, 0, 0.5f};
  // Fills the caches before the first frame; the drawn size, font size and alignment match these,
  // so the frames below find what was prepared.
  device.PrepareSprite("square", {40, 30}, tint);
  device.PrepareText("Ready", "bold", 20, TextAlign::Center, Color::White());
  const std::size_t prepared = device.cachedTextureBytes();
  EXPECT_GT(prepared, 0u);

  // Ten frames of the same picture, then ten more with the square fading:
  // the still frames reuse what was prepared, the fade reuses one texture.
  auto frame = [&](float alpha) {
    device.BeginFrame(kBackground);
    device.DrawSprite("square", {60, 100}, {40, 30}, 0, tint.WithAlpha(alpha));
    device.DrawText("Ready", "bold", 20, {60, 160}, TextAlign::Center, 0, Color::White());
    device.DrawRect({60, 40}, {50, 20}, 0, 6, {0, 0, 1, alpha});
    device.EndFrame();
    backend.Present();
  };
  // The sprite and the text come from what was prepared; the translucent
  // rectangle keeps its alpha in its pixels from its second still frame on.
  frame(0.5f);
  frame(0.5f);
  const std::size_t still = device.cachedTextureBytes();
  // Room for at most two small pictures of 64 by 32 at 4 bytes a pixel, 16384 bytes, over what was
  // prepared.
  EXPECT_LE(still, prepared + 2 * 64 * 32 * 4);
  for (int i = 0; i < 10; ++i) frame(0.5f);
  EXPECT_EQ(device.cachedTextureBytes(), still);
  // Alpha runs from 0.5 down to 0.14; a picture kept for each of the ten steps would pass the
  // limit that follows.
  for (int i = 0; i < 10; ++i) frame(0.5f - 0.04f * static_cast<float>(i));
  EXPECT_LE(device.cachedTextureBytes(), still + 64 * 64 * 4 * 2);

  const std::string png = (dir_ / "prepared.png").string();
  frame(0.5f);
  ASSERT_TRUE(device.SaveScreenshot(png));
  Picture picture(png);
  ASSERT_TRUE(picture.loaded());
  // Red at half alpha over the background, and the blue rectangle's middle.
  const Pixel b = kBackgroundPixel;
  EXPECT_TRUE(Near(picture.At(60, 100), {(255 + b.r) / 2, b.g / 2, b.b / 2}, 3)) << picture.At(60, 100);
  EXPECT_TRUE(Near(picture.At(60, 40), {b.r / 2, b.g / 2, (255 + b.b) / 2}, 3)) << picture.At(60, 40);
}

TEST_F(SdlBackendTest, APlainCoverIsTheSameAroundItsWindowsAsFarFromThemAndFollowsThem) {
  SdlBackend backend(Headless(600, 1300));
  ASSERT_TRUE(backend.ok()) << backend.error();
  SdlRenderDevice& device = backend.renderer();
  const Color veil{1, 0, 0, 0.5f};
  const auto frame = [&](Vec2 window) {
    device.BeginFrame(kBackground);
    device.DrawMaskedSprite("square", {300, 650}, {600, 1300}, 0, veil, {{"dot", window, {100, 100}, 0}},
                            false);
    device.EndFrame();
  };
  frame({300, 650});
  frame({300, 650});  // the still cover again, from the cache
  const std::string png = (dir_ / "plain-cover.png").string();
  ASSERT_TRUE(device.SaveScreenshot(png));
  {
    Picture picture(png);
    ASSERT_TRUE(picture.loaded()) << IMG_GetError();
    // Half alpha gives the mean of red and the background: (255 + 26) / 2 = 140, 19, 38.
    const Pixel b = kBackgroundPixel, covered{(255 + b.r) / 2, b.g / 2, b.b / 2};
    EXPECT_TRUE(Near(picture.At(20, 1280), covered, 2)) << picture.At(20, 1280);
    // Within the window's box but outside the disc: the same cover as far away.
    EXPECT_TRUE(Near(picture.At(255, 695), picture.At(20, 1280), 1)) << picture.At(255, 695);
    EXPECT_TRUE(Near(picture.At(300, 650), b, 8)) << picture.At(300, 650);
  }
  // The window moves: it is cut where it is now, and the cover closes where it was.
  frame({300, 300});
  ASSERT_TRUE(device.SaveScreenshot(png));
  Picture moved(png);
  ASSERT_TRUE(moved.loaded());
  EXPECT_TRUE(Near(moved.At(300, 300), kBackgroundPixel, 8)) << moved.At(300, 300);
  // A cover kept with the old window in it would still be open here.
  EXPECT_TRUE(Near(moved.At(300, 650), moved.At(20, 1280), 1)) << moved.At(300, 650);
}

TEST_F(SdlBackendTest, ALongSlantedWindowIsCutAlongItsWholeLengthAndNowhereBeside) {
  SdlBackend backend(Headless(600, 1300));
  ASSERT_TRUE(backend.ok()) << backend.error();
  SdlRenderDevice& device = backend.renderer();
  // A window 500 long and 60 wide, turned by 45 degrees, about (300, 650).
  device.BeginFrame(kBackground);
  device.DrawMaskedSprite("square", {300, 650}, {600, 1300}, 0, {1, 0, 0, 0.5f},
                          {{"square", {300, 650}, {500, 60}, 45}}, false);
  device.EndFrame();
  const std::string png = (dir_ / "slanted-window.png").string();
  ASSERT_TRUE(device.SaveScreenshot(png));
  Picture picture(png);
  ASSERT_TRUE(picture.loaded());
  const Pixel covered = picture.At(20, 20);
  // Along the window (a positive turn goes clockwise on screen; y is up on
  // the device, down in the picture) to near its ends.
  for (const float t : {-230.0f, -120.0f, 0.0f, 120.0f, 230.0f}) {
    // 0.7071 is the sine and cosine of 45 degrees. The window is 30 wide to each side of its
    // middle line, so 20 across lies inside and 60 beside it outside; along, 230 stops short of
    // the end at 250.
    const float along = t * 0.7071f, beside = 60.0f * 0.7071f;
    // Across the window: open within 20 of its middle line, covered 60 away.
    for (const float across : {-20.0f, 0.0f, 20.0f}) {
      const float a = across * 0.7071f;
      // row is handed to At as its y, so it counts from the bottom: t 120 with across 0 gives
      // along 84.9 and the point (384, 734), right of and above the middle.
      const int x = static_cast<int>(300 + along + a), row = static_cast<int>(1300 - (650 - along + a));
      EXPECT_TRUE(Near(picture.At(x, row), kBackgroundPixel, 8))
          << t << ", " << across << ": " << picture.At(x, row);
    }
    for (const float side : {-1.0f, 1.0f}) {
      const int bx = static_cast<int>(300 + along + side * beside);
      const int brow = static_cast<int>(1300 - (650 - along + side * beside));
      EXPECT_TRUE(Near(picture.At(bx, brow), covered, 1)) << t << " beside: " << picture.At(bx, brow);
    }
  }
}

TEST_F(SdlBackendTest, ASeeThroughPlainSpriteIsFilledNotCopied) {
  WriteFile(dir_ / "sprites/veil.svg",
            "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 8 8' width='8' height='8'>"
            "<rect width='8' height='8' fill='#ffffff' fill-opacity='0.5'/></svg>");
  SdlBackend backend(Offscreen(120, 200));
  ASSERT_TRUE(backend.ok()) << backend.error();
  SdlRenderDevice& device = backend.renderer();
  // Repeated so that a picture kept once a sprite holds still would have been made by then.
  for (int i = 0; i < 3; ++i) {
    device.BeginFrame(kBackground);
    device.DrawSprite("veil", {60, 100}, {120, 200}, 0, {0, 0, 1, 1});
    device.EndFrame();
    backend.Present();
  }
  EXPECT_EQ(device.cachedTextureBytes(), 0u) << "no picture is kept for a plain colour";
  const std::string png = (dir_ / "veil.png").string();
  ASSERT_TRUE(device.SaveScreenshot(png));
  Picture picture(png);
  ASSERT_TRUE(picture.loaded());
  const Pixel b = kBackgroundPixel;
  // The half cover comes from the sprite's own fill-opacity, as the tint is opaque.
  EXPECT_TRUE(Near(picture.At(60, 100), {b.r / 2, b.g / 2, (255 + b.b) / 2}, 3)) << picture.At(60, 100);
}

TEST_F(SdlBackendTest, APanelsOneColourMiddleIsFilledAndAPatternedOneCopied) {
  // Large rounded cards, drawn still and opaque: their middles go without
  // blending. A middle of one colour is filled (the card's picture is all
  // that is kept); a patterned one keeps a copy of its own.
  WriteFile(dir_ / "sprites/card.svg",
            "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 40 40' width='40' height='40'>"
            "<rect width='40' height='40' rx='4' fill='#ffffff'/></svg>");
  WriteFile(dir_ / "sprites/striped.svg",
            "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 40 40' width='40' height='40'>"
            "<rect width='40' height='40' rx='4' fill='#ffffff'/>"
            "<rect x='0' y='18' width='40' height='4' fill='#000000'/></svg>");
  const Pixel b = kBackgroundPixel;
  // One picture of the drawn size at 4 bytes a pixel, 102400 bytes; the check for the plain card
  // is exact.
  const std::size_t picture = 160 * 160 * 4;
  const struct {
    const char* sprite;
    bool middleCopied;
    Pixel middle;  // at its middle row
  } cases[] = {{"card", false, {0, 255, 0}}, {"striped", true, {0, 0, 0}}};
  for (const auto& c : cases) {
    // A new backend for each sprite starts with empty caches, so the byte counts do not add up.
    SdlBackend backend(Offscreen(200, 200));
    ASSERT_TRUE(backend.ok()) << backend.error();
    SdlRenderDevice& device = backend.renderer();
    for (int i = 0; i < 3; ++i) {
      device.BeginFrame(kBackground);
      device.DrawSprite(c.sprite, {100, 100}, {160, 160}, 0, {0, 1, 0, 1});
      device.EndFrame();
      backend.Present();
    }
    if (c.middleCopied)
      EXPECT_GT(device.cachedTextureBytes(), picture) << c.sprite;
    else
      EXPECT_EQ(device.cachedTextureBytes(), picture) << c.sprite;
    const std::string png = (dir_ / "panel.png").string();
    ASSERT_TRUE(device.SaveScreenshot(png));
    Picture shot(png);
    ASSERT_TRUE(shot.loaded());
    EXPECT_TRUE(Near(shot.At(100, 150), {0, 255, 0}, 0)) << c.sprite << " " << shot.At(100, 150);
    // The card is drawn at 4 pixels a unit, so its stripe spans y 92 to 108 and y 100 lies in it.
    // The green tint leaves black as it is.
    EXPECT_TRUE(Near(shot.At(60, 100), c.middle, 0)) << c.sprite << " " << shot.At(60, 100);
    EXPECT_TRUE(Near(shot.At(21, 21), b, 8)) << c.sprite << ": the rounded corner shows the background";
    EXPECT_TRUE(Near(shot.At(100, 21), {0, 255, 0}, 0)) << c.sprite << ": the rim is drawn too";
  }
}

TEST_F(SdlBackendTest, ASpriteKeptHalfTurnedShowsTurnedStillAndWhileItShrinks) {
  WriteFile(dir_ / "sprites/corner.svg", kCornerCard);
  SdlBackend backend(Offscreen(200, 200));
  ASSERT_TRUE(backend.ok()) << backend.error();
  SdlRenderDevice& device = backend.renderer();
  const std::string png = (dir_ / "turned.png").string();
  const auto frame = [&](float size) {
    device.BeginFrame(kBackground);
    device.DrawSprite("corner", {100, 100}, {size, size}, -180.0f, Color::White());
    device.EndFrame();
    backend.Present();
  };
  const Pixel red{255, 0, 0}, white{255, 255, 255};
  // Still (drawn from the kept, turned picture from the second frame on), then shrinking.
  for (float size : {100.0f, 100.0f, 100.0f, 90.0f, 80.0f}) {
    frame(size);
    ASSERT_TRUE(device.SaveScreenshot(png));
    Picture picture(png);
    ASSERT_TRUE(picture.loaded());
    // At size 100 the red corner is looked for at (145, 55).
    const float half = size * 0.5f;
    // Half a turn puts the red corner at the bottom right.
    EXPECT_TRUE(Near(picture.At(100 + half - 5, 100 - half + 5), red, 8))
        << size << " " << picture.At(100 + half - 5, 100 - half + 5);
    EXPECT_TRUE(Near(picture.At(100 - half + 5, 100 + half - 5), white, 8)) << size;
    EXPECT_TRUE(Near(picture.At(100 + half + 3, 100), kBackgroundPixel, 8)) << size;
  }
}

TEST_F(SdlBackendTest, ASpinningSpriteShowsEveryTurnAndGrowsBackWithoutRasterisingEachSize) {
  // The card with its red corner, spun as the board is: still, shrinking to
  // half, a half turn at half size, growing back turned.
  WriteFile(dir_ / "sprites/corner.svg", kCornerCard);
  SdlBackend backend(Offscreen(200, 200));
  ASSERT_TRUE(backend.ok()) << backend.error();
  SdlRenderDevice& device = backend.renderer();
  struct Step {
    float size, rotation;
  };
  // 24 frames in all: 3 still, 6 shrinking to 60, 9 turning by 20 degrees up to -180, 6 growing
  // back to 120.
  std::vector<Step> steps(3, Step{120, 0});
  for (int i = 1; i <= 6; ++i) steps.push_back({120 - 10.0f * i, 0});
  for (int i = 1; i <= 9; ++i) steps.push_back({60, -20.0f * i});
  for (int i = 1; i <= 6; ++i) steps.push_back({60 + 10.0f * i, -180});
  const std::string png = (dir_ / "spin.png").string();
  std::size_t stillBytes = 0;
  for (std::size_t n = 0; n < steps.size(); ++n) {
    const auto [size, rotation] = steps[n];
    device.BeginFrame(kBackground);
    device.DrawSprite("corner", {100, 100}, {size, size}, rotation, Color::White());
    device.EndFrame();
    backend.Present();
    // The third frame is the last still one at full size; later growth is measured against it.
    if (n == 2) stillBytes = device.cachedTextureBytes();
    ASSERT_TRUE(device.SaveScreenshot(png));
    Picture picture(png);
    ASSERT_TRUE(picture.loaded());
    // The red corner's middle and the opposite corner's, turned (y up,
    // counter-clockwise) with the card.
    const float radians = rotation * std::numbers::pi_v<float> / 180.0f;
    const auto at = [&](float x, float y) {
      return picture.At(100 + x * std::cos(radians) - y * std::sin(radians),
                        100 + x * std::sin(radians) + y * std::cos(radians));
    };
    // The red part takes 0.4 of the side, from -0.5 to -0.1 of the size, so its middle is 0.3 from
    // the centre.
    const float corner = 0.3f * size;
    EXPECT_TRUE(Near(at(-corner, corner), {255, 0, 0}, 8)) << n << ": " << at(-corner, corner);
    EXPECT_TRUE(Near(at(corner, -corner), {255, 255, 255}, 8)) << n << ": " << at(corner, -corner);
    // Half the diagonal is 0.71 of the size, so this point is clear of the card at every turn.
    EXPECT_TRUE(Near(picture.At(100, 100 + 0.75f * size), kBackgroundPixel, 8)) << n;
  }
  // Besides the still picture: the one at half size that turns, and its
  // half-turned copy; no picture for every size it passed through.
  EXPECT_LE(device.cachedTextureBytes(), stillBytes + 2 * 60 * 60 * 4);
}

TEST_F(SdlBackendTest, ASlowFadeReusesTheOpaquePictureForEveryAlphaItHolds) {
  SdlBackend backend(Offscreen(100, 100));
  ASSERT_TRUE(backend.ok()) << backend.error();
  SdlRenderDevice& device = backend.renderer();
  const auto frame = [&](float alpha) {
    device.BeginFrame(kBackground);
    device.DrawSprite("dot", {50, 50}, {60, 60}, 0, Color(1, 1, 1, alpha));
    device.EndFrame();
    backend.Present();
  };
  // Twice, so the opaque picture is kept before its bytes are noted.
  frame(1);
  frame(1);
  const std::size_t opaque = device.cachedTextureBytes();
  // Each alpha held for two frames, as a slow fade's steps are.
  for (int step = 1; step <= 8; ++step) {
    frame(1.0f - 0.1f * static_cast<float>(step));
    frame(1.0f - 0.1f * static_cast<float>(step));
  }
  EXPECT_EQ(device.cachedTextureBytes(), opaque) << "no picture kept per alpha";
  const std::string png = (dir_ / "fade.png").string();
  ASSERT_TRUE(device.SaveScreenshot(png));
  Picture picture(png);
  ASSERT_TRUE(picture.loaded());
  // Red at a fifth over the background.
  const Pixel b = kBackgroundPixel;
  // The last step has alpha 0.2: red is (255 + 4 x 26) / 5 = 71.
  EXPECT_TRUE(Near(picture.At(50, 50), {(255 + 4 * b.r) / 5, 4 * b.g / 5, 4 * b.b / 5}, 4))
      << picture.At(50, 50);
}

TEST_F(SdlBackendTest, ALargeSpriteMadeReadyForManySizesIsFilteredDownNotRasterisedAgain) {
  SdlBackend backend(Offscreen(400, 400));
  ASSERT_TRUE(backend.ok()) << backend.error();
  SdlRenderDevice& device = backend.renderer();
  // A disc whose document stretches over any size.
  WriteFile(dir_ / "sprites/disc.svg",
            "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 20 20' width='20' height='20'>"
            "<circle cx='10' cy='10' r='10' fill='#ff0000'/></svg>");
  // One raster for a range of sizes, as the count that follows confirms.
  device.PrepareSpriteSizes("disc", {320, 320});
  EXPECT_EQ(device.rasterisedSprites(), 1u);
  const auto frame = [&](Vec2 size) {
    device.BeginFrame(kBackground);
    device.DrawSprite("disc", {200, 200}, size, 0, Color::White());
    device.EndFrame();
    backend.Present();
  };
  frame({300, 300});  // and a look at whether it is one colour all over
  const std::size_t prepared = device.rasterisedSprites();
  const std::string png = (dir_ / "sizes.png").string();
  // Large sizes and proportions down to half of it, each drawn still for a frame
  // or two: the red disc, stretched, with the background beyond it.
  for (const Vec2 size : {Vec2{300, 300}, Vec2{340, 200}, Vec2{200, 340}, Vec2{260, 260}}) {
    frame(size);
    frame(size);
    ASSERT_TRUE(device.SaveScreenshot(png));
    Picture picture(png);
    ASSERT_TRUE(picture.loaded());
    EXPECT_TRUE(Near(picture.At(200, 200), {255, 0, 0}, 4)) << size.x << "x" << size.y;
    EXPECT_TRUE(Near(picture.At(200 + size.x * 0.45f, 200), {255, 0, 0}, 40)) << size.x << "x" << size.y;
    EXPECT_TRUE(Near(picture.At(200 + size.x * 0.5f + 3, 200), kBackgroundPixel, 4))
        << size.x << "x" << size.y;
    // Scaled to the disc, this point is 0.64 of a side from the centre and the rim 0.5.
    EXPECT_TRUE(Near(picture.At(200 + size.x * 0.45f, 200 + size.y * 0.45f), kBackgroundPixel, 4))
        << "the corner stays clear at " << size.x << "x" << size.y;
  }
  // Tinted, as a board's shadow is: filtered and tinted in the one pass.
  for (int i = 0; i < 2; ++i) {
    device.BeginFrame(kBackground);
    device.DrawSprite("disc", {200, 200}, {280, 280}, 0, Color(0.5f, 1.0f, 1.0f, 1.0f));
    device.EndFrame();
    backend.Present();
  }
  ASSERT_TRUE(device.SaveScreenshot(png));
  EXPECT_TRUE(Near(Picture(png).At(200, 200), {128, 0, 0}, 2));
  // 340, wider than the 320 prepared, is among the sizes that come from the one raster.
  EXPECT_EQ(device.rasterisedSprites(), prepared) << "every size came from the one raster";
  // Under half of it is a picture of its own.
  frame({120, 120});
  EXPECT_GT(device.rasterisedSprites(), prepared);
}

TEST_F(SdlBackendTest, AScreenSizedCoverWithWindowsStaysWholeWhateverTheCachesHold) {
  // A cover as large as a tall phone's screen, with windows of other
  // sprites: their rasters together pass what the caches keep at once.
  SdlBackend backend(Headless(600, 1300));
  ASSERT_TRUE(backend.ok()) << backend.error();
  RenderDevice& device = backend.renderer();
  const std::vector<RenderDevice::MaskShape> masks{{"dot", {300, 650}, {500, 500}, 0},
                                                   {"square", {300, 100}, {560, 120}, 0}};
  device.BeginFrame(kBackground);
  // All in one frame: the rasters of the cover and both windows are needed together, so one that
  // is pushed out while the next is made must not leave a hole.
  device.DrawMaskedSprite("square", {300, 650}, {600, 1300}, 0, {1, 0, 0, 1}, masks, false);
  device.EndFrame();
  const std::string png = (dir_ / "cover.png").string();
  ASSERT_TRUE(device.SaveScreenshot(png));
  Picture picture(png);
  ASSERT_TRUE(picture.loaded()) << IMG_GetError();
  EXPECT_TRUE(Near(picture.At(20, 1280), {255, 0, 0}, 8)) << picture.At(20, 1280);
  EXPECT_TRUE(Near(picture.At(300, 650), kBackgroundPixel, 8)) << picture.At(300, 650);
  EXPECT_TRUE(Near(picture.At(300, 100), kBackgroundPixel, 8)) << picture.At(300, 100);
}

TEST_F(SdlBackendTest, TheClipboardTakesTextWithVideoAndRefusesItHeadless) {
  {
    // Destroyed at the end of the block, before the second backend starts SDL with video.
    SdlBackend headless(Headless(100, 100));
    ASSERT_TRUE(headless.ok()) << headless.error();
    EXPECT_FALSE(headless.SetClipboardText("Lexigrove daily #1")) << "no video, no clipboard";
  }
  SdlBackend backend(Offscreen(100, 100));
  ASSERT_TRUE(backend.ok()) << backend.error();
  // The long dash is not ASCII, so the text also tests that UTF-8 comes through unchanged.
  ASSERT_TRUE(backend.SetClipboardText("Lexigrove daily #2 \u2014 12 of 12 words"));
  // SDL hands over a copy that the caller must free with SDL_free.
  char* text = SDL_GetClipboardText();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::string(text), "Lexigrove daily #2 \u2014 12 of 12 words");
  SDL_free(text);
}
