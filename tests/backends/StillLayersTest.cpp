// A window that draws in software keeps the picture of the layers that hold
// still below what moves and draws only what lies above them. Every frame
// must come out exactly as a frame drawn in full: the same scene is drawn on
// a second device that draws everything, and the two pictures are compared
// after each frame while things below the moving ones change.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/SdlRenderDevice.h"
#include "engine/Device.h"
#include "engine/FrameSignature.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/UI.h"

using namespace Engine;
using namespace Engine::Sdl;
namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 180, kHeight = 320;

struct SurfaceAndRenderer {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  explicit SurfaceAndRenderer(int width, int height) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  }
  ~SurfaceAndRenderer() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// How many pixels of a PNG's rows [top, bottom) are near white (the label's ink).
int WhitePixels(const fs::path& png, int top, int bottom) {
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  if (!loaded) return -1;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return -1;
  int count = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < argb->w; ++x) {
      std::uint32_t pixel = 0;
      std::memcpy(&pixel, static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch + x * 4, 4);
      if (((pixel >> 16) & 0xFF) > 150 && ((pixel >> 8) & 0xFF) > 150 && (pixel & 0xFF) > 150) ++count;
    }
  SDL_FreeSurface(argb);
  return count;
}

class StillLayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("lexigrove-layers-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "sprites");
    std::ofstream(dir_ / "sprites/badge.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10' width='10' height='10'>"
           "<circle cx='5' cy='5' r='4.5' fill='#f0c020'/><rect x='3' y='3' width='4' height='4' "
           "fill='#ffffff' opacity='0.6'/></svg>";
    Device::SetScreen(kWidth, kHeight);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  RenderOptions Options(bool keepsFrames) const {
    RenderOptions options;
    options.spriteDir = (dir_ / "sprites").string();
    options.fonts = {{"bold", "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"}};
    options.frameTexture = true;
    options.keepsFrames = keepsFrames;
    return options;
  }

  fs::path dir_;
};

// A panel with a label and a sliding bar, confetti turning over them, a
// badge above the confetti.
struct WinLikeScene {
  Scene scene;
  GameObject* canvas = nullptr;
  Text* label = nullptr;
  RectTransform* bar = nullptr;
  std::vector<RectTransform*> pieces;
  GameObject* dialog = nullptr;

  WinLikeScene() {
    canvas = &scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject& panel = canvas->CreateChild("Panel");
    panel.AddComponent<RectTransform>().Stretch(0, 0, 0, 0);
    panel.AddComponent<Image>().color = {0.1f, 0.5f, 0.5f, 1.0f};
    GameObject& bar = canvas->CreateChild("Bar");
    this->bar =
        &bar.AddComponent<RectTransform>().Set({0.5f, 0.3f}, {0.5f, 0.3f}, {0.5f, 0.5f}, {0, 0}, {500, 60});
    Image& barImage = bar.AddComponent<Image>();
    barImage.color = {0.9f, 0.2f, 0.2f, 1.0f};
    barImage.cornerRadius = 20;
    GameObject& label = canvas->CreateChild("Label");
    label.AddComponent<RectTransform>().Set({0.5f, 0.6f}, {0.5f, 0.6f}, {0.5f, 0.5f}, {0, 0}, {900, 160});
    this->label = &label.AddComponent<Text>();
    this->label->text = "Level 1";
    this->label->fontSize = 110;
    // Where a dialog opens: below the confetti, over the panel.
    dialog = &canvas->CreateChild("Dialog");
    dialog->AddComponent<RectTransform>().Set({0.5f, 0.45f}, {0.5f, 0.45f}, {0.5f, 0.5f}, {0, 0}, {700, 500});
    Image& card = dialog->AddComponent<Image>();
    card.color = {1, 1, 1, 0.9f};
    card.cornerRadius = 30;
    dialog->SetActive(false);
    GameObject& confetti = canvas->CreateChild("Confetti");
    confetti.AddComponent<RectTransform>().Stretch(0, 0, 0, 0);
    for (int i = 0; i < 12; ++i) {
      GameObject& piece = confetti.CreateChild("Piece");
      pieces.push_back(
          &piece.AddComponent<RectTransform>().Set({0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {26, 50}));
      Image& image = piece.AddComponent<Image>();
      image.color = {0.3f + 0.05f * static_cast<float>(i), 0.8f, 1.0f - 0.06f * static_cast<float>(i), 0.85f};
      image.cornerRadius = 4;
    }
    GameObject& badge = canvas->CreateChild("Badge");
    badge.AddComponent<RectTransform>().Set({0.5f, 0.8f}, {0.5f, 0.8f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    badge.AddComponent<Image>().sprite = "badge";
    Place(0);
  }

  // The confetti's places at a frame.
  void Place(int frame) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const float t = static_cast<float>(frame) + 7.0f * static_cast<float>(i);
      pieces[i]->anchoredPosition = {60.0f + 85.0f * static_cast<float>(i) + 20.0f * std::sin(t * 0.1f),
                                     -std::fmod(23.0f * t, 1920.0f)};
      pieces[i]->gameObject()->transform.localRotation = 13.0f * t;
    }
  }
};

}  // namespace

TEST_F(StillLayersTest, EveryFrameIsTheFullDrawingAndAChangeBelowTheMovingPiecesShowsAtOnce) {
  SurfaceAndRenderer forLayers(kWidth, kHeight), forWhole(kWidth, kHeight);
  ASSERT_TRUE(forLayers.renderer && forWhole.renderer) << SDL_GetError();
  auto layered = std::make_unique<SdlRenderDevice>(forLayers.renderer, kWidth, kHeight, Options(true));
  auto whole = std::make_unique<SdlRenderDevice>(forWhole.renderer, kWidth, kHeight, Options(false));
  WinLikeScene win;
  FrameSignature plan;
  int frame = 0, fromLayers = 0;
  const fs::path layeredShot = dir_ / "layered.png", wholeShot = dir_ / "whole.png";
  // Draws the next frame on both and compares them; what changes comes first.
  const auto step = [&](const std::function<void()>& change, const char* what) {
    SCOPED_TRACE(std::string(what) + ", frame " + std::to_string(frame));
    if (change) change();
    win.Place(++frame);
    plan.Reset(layered.get());
    Renderer::Draw(win.scene, plan);
    layered->PlanFrame(plan.afterEachCall());
    Renderer::Draw(win.scene, *layered);
    layered->Present();
    Renderer::Draw(win.scene, *whole);
    whole->Present();
    if (layered->callsFromStillLayers() > 0) ++fromLayers;
    ASSERT_TRUE(layered->SaveScreenshot(layeredShot.string()));
    ASSERT_TRUE(whole->SaveScreenshot(wholeShot.string()));
    ASSERT_EQ(ReadAll(layeredShot), ReadAll(wholeShot));
  };

  for (int i = 0; i < 6; ++i) step(nullptr, "confetti falling");
  // The layers below the confetti are kept and serve from the third frame on.
  EXPECT_GE(fromLayers, 3);
  EXPECT_GT(layered->stillLayerBytes(), 0u);

  // The label below the confetti changes its text: the kept picture is stale.
  const int before = WhitePixels(layeredShot, 95, 130);
  step([&] { win.label->text = "Level 2"; }, "label changed");
  step(nullptr, "label changed, then still");
  win.label->text = "WWWWWW";
  step(nullptr, "label widened");
  EXPECT_GT(WhitePixels(layeredShot, 95, 130), before + 50) << "the label's change shows nowhere";
  for (int i = 0; i < 4; ++i) step(nullptr, "after the label");

  // A bar below slides, as a tween moves it, then stops.
  for (int i = 0; i < 5; ++i)
    step([&] { win.bar->anchoredPosition.x = 30.0f * static_cast<float>(i + 1); }, "bar sliding");
  for (int i = 0; i < 3; ++i) step(nullptr, "bar stopped");
  // The label fades below the moving confetti.
  for (int i = 0; i < 4; ++i)
    step([&] { win.label->color.a = 1.0f - 0.2f * static_cast<float>(i + 1); }, "label fading");

  // A dialog opens between the panel and the confetti, then closes.
  step([&] { win.dialog->SetActive(true); }, "dialog opened");
  for (int i = 0; i < 3; ++i) step(nullptr, "dialog up");
  step([&] { win.dialog->SetActive(false); }, "dialog closed");
  for (int i = 0; i < 3; ++i) step(nullptr, "dialog gone");

  // A redraw without a plan (a screenshot's) and the frames after it.
  Renderer::Draw(win.scene, *layered);
  Renderer::Draw(win.scene, *whole);
  for (int i = 0; i < 3; ++i) step(nullptr, "after a redraw");

  // The window changes size: both devices start again at the new size.
  const int fromLayersBeforeResize = fromLayers;
  layered->Resize(kWidth, kHeight - 40);
  whole->Resize(kWidth, kHeight - 40);
  Device::SetScreen(kWidth, kHeight - 40);
  EXPECT_EQ(layered->stillLayerBytes(), 0u);
  for (int i = 0; i < 8; ++i) step(nullptr, "resized");
  EXPECT_GT(fromLayers, fromLayersBeforeResize + 1);
}
