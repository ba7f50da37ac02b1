// The camera's world extents and the shared string and colour helpers.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Scene.h"
#include "game/core/CameraManager.h"
#include "game/core/Helper.h"

namespace {

using Lexigrove::Utils::Helper;

// Gives a test its own screen size and puts the previous one back when it leaves scope. The size
// is held by Engine::Device rather than by a scene, so without the restore it would carry over
// into later tests.
class ScreenSize {
 public:
  // The initialisers run before the body, so the members hold the old size by the time SetScreen
  // replaces it.
  ScreenSize(int width, int height)
      : width_(Engine::Device::screenWidth()), height_(Engine::Device::screenHeight()) {
    Engine::Device::SetScreen(width, height);
  }
  ~ScreenSize() { Engine::Device::SetScreen(width_, height_); }

 private:
  int width_, height_;
};

TEST(CameraManagerTest, ExtentsComeFromTheOrthographicSizeAndAspect) {
  ScreenSize screen(1080, 1920);
  Engine::Scene scene;
  Engine::GameObject& object = scene.CreateObject("Main Camera");
  object.tag = "MainCamera";
  auto& camera = object.AddComponent<Engine::Camera>();
  camera.orthographicSize = 10.0f;
  auto& manager = object.AddComponent<Lexigrove::CameraManager>();
  scene.RunPendingAwakes();
  manager.Init(nullptr);
  EXPECT_EQ(manager.mainCamera(), &camera);
  // The orthographic size is half the visible height: 10 gives a height of 20, and a width of 20 *
  // 1080 / 1920 = 11.25.
  EXPECT_FLOAT_EQ(manager.orthoHeight(), 20.0f);
  EXPECT_FLOAT_EQ(manager.orthoWidth(), 11.25f);
  EXPECT_FLOAT_EQ(manager.orthoHalfHeight(), 10.0f);
  EXPECT_FLOAT_EQ(manager.orthoHalfWidth(), 5.625f);

  // Computed once: a later change of screen leaves them alone.
  Engine::Device::SetScreen(1920, 1080);
  // Worked out again for the new screen, the width would be 20 * 1920 / 1080, about 35.56.
  EXPECT_FLOAT_EQ(manager.orthoWidth(), 11.25f);
}

TEST(CameraManagerTest, HalfHeightIsTheOrthographicSizeItself) {
  ScreenSize screen(1170, 2532);
  Engine::Scene scene;
  Engine::GameObject& object = scene.CreateObject("Main Camera");
  object.AddComponent<Engine::Camera>().orthographicSize = 9.87f;
  auto& manager = object.AddComponent<Lexigrove::CameraManager>();
  scene.RunPendingAwakes();
  manager.Init(nullptr);
  // Compared exactly, while the half width, about 4.56, goes through a multiplication and a
  // division and so gets EXPECT_FLOAT_EQ's rounding tolerance.
  EXPECT_EQ(manager.orthoHalfHeight(), 9.87f);
  EXPECT_FLOAT_EQ(manager.orthoHalfWidth(), 9.87f * 2.0f * 1170.0f / 2532.0f * 0.5f);
}

TEST(HelperTest, ReverseStringReversesWholeCharacters) {
  // Some literals are split after a hex escape because a following A, B or C would be read as a
  // further hex digit; X is not one, so it can follow directly.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"A", "A"},
      {"TAB", "BAT"},
      {"ICECREAM", "MAERCECI"},
      {"\xC3\x84"
       "BC",
       "CB\xC3\x84"},  // a two-byte letter stays whole
      {"A\xE2\x82\xAC"
       "B",
       "B\xE2\x82\xAC"
       "A"},                                       // three bytes
      {"X\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80X"},  // four bytes
      {"A\xFF"
       "B",
       "B\xFF"
       "A"},  // an invalid byte counts as one
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(Helper::ReverseString(input), expected) << input;
}

TEST(HelperTest, StringToColorParsesHtmlColours) {
  struct Case {
    const char* text;
    Engine::Color expected;
  };
  // Six digits give two per channel with alpha 1, and eight add the alpha. Short forms double each
  // digit, so the final 8 of #0f08 becomes 0x88 = 136. A missing #, five or seven digits, a
  // non-hex digit or no digits give Clear.
  const Case cases[] = {
      {"#8ac437", {138 / 255.0f, 196 / 255.0f, 55 / 255.0f, 1.0f}},
      {"#AB3AF3", {171 / 255.0f, 58 / 255.0f, 243 / 255.0f, 1.0f}},
      {"#ffbd07", {1.0f, 189 / 255.0f, 7 / 255.0f, 1.0f}},
      {"#178cc3", {23 / 255.0f, 140 / 255.0f, 195 / 255.0f, 1.0f}},
      {"#f04e51", {240 / 255.0f, 78 / 255.0f, 81 / 255.0f, 1.0f}},
      {"#ff000080", {1.0f, 0.0f, 0.0f, 128 / 255.0f}},
      {"#fff", {1.0f, 1.0f, 1.0f, 1.0f}},
      {"#0f08", {0.0f, 1.0f, 0.0f, 136 / 255.0f}},
      {"8ac437", Engine::Color::Clear()},
      {"#8ac43", Engine::Color::Clear()},
      {"#8ac4377", Engine::Color::Clear()},
      {"#8ag437", Engine::Color::Clear()},
      {"#", Engine::Color::Clear()},
      {"", Engine::Color::Clear()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Engine::Color color = Helper::StringToColor(c.text);
    EXPECT_FLOAT_EQ(color.r, c.expected.r);
    EXPECT_FLOAT_EQ(color.g, c.expected.g);
    EXPECT_FLOAT_EQ(color.b, c.expected.b);
    EXPECT_FLOAT_EQ(color.a, c.expected.a);
  }
}

}  // namespace
