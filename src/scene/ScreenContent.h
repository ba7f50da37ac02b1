#pragma once
// Private to the scene content: the parts that one screen's builder lends
// another, and small helpers that make canvas elements.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/UI.h"

namespace Lexigrove::SceneContent {

// The builders of the screens themselves are declared by the lists in
// GameScene.cpp; here are the pieces that one builder lends another.

// Under the play screen: "Tutorial" with its cover, window shapes and hand.
void BuildTutorial(Engine::GameObject& gameScreen);
// Under the play screen: the daily challenge's clock on a canvas over the header.
void BuildClock(Engine::GameObject& playScreen);
// "Confetti" stretched over the screen: the level-win screen's falling pieces
// (ConfettiFall), which the challenge-complete dialog shows too.
Engine::GameObject& AddConfetti(Engine::GameObject& screen);

namespace Ui {

// A child with a rectangle: anchored at one point of the parent.
Engine::GameObject& Element(Engine::GameObject& parent, const std::string& name, Engine::Vec2 anchor,
                            Engine::Vec2 position, Engine::Vec2 size, Engine::Vec2 pivot = {0.5f, 0.5f});
// A child with a rectangle stretched over the whole parent.
Engine::GameObject& Stretched(Engine::GameObject& parent, const std::string& name);
// A "SafeArea" panel that fits itself to the device's safe area.
Engine::GameObject& SafeArea(Engine::GameObject& parent);
// An image: a sprite, or a plain (optionally rounded) rectangle of the colour.
Engine::Image& AddImage(Engine::GameObject& object, const std::string& sprite, Engine::Color color,
                        float cornerRadius = 0.0f);
Engine::Text& AddText(Engine::GameObject& object, const std::string& text, const char* font, float fontSize,
                      Engine::Color color);
// A button with a sprite face and a centred label child "Label".
Engine::Button& AddButton(Engine::GameObject& object, const std::string& sprite, const std::string& label,
                          float fontSize);

}  // namespace Ui

// Dims a button's label while the button is not interactable, so the
// disabled look covers the whole button.
class ButtonLabelDim : public Engine::Behaviour {
 public:
  void Awake() override;
  void Update() override;

 private:
  Engine::Button* button_ = nullptr;
  Engine::Graphic* label_ = nullptr;
  Engine::Graphic* icon_ = nullptr;
};

}  // namespace Lexigrove::SceneContent
