#pragma once
// Confetti that falls, sways and turns over the level-win screen while the
// screen is up. Every child of its object that carries an Image is one piece;
// the pieces start spread over the screen each time it is shown, fall round
// again from the top when they leave the bottom, and thin out downwards. The
// motion follows game time and stops whenever the screen is inactive.
//
// Each piece's path comes from its index alone, not from the shared random
// generator, so a seeded game draws the same grids with or without confetti.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/UI.h"

namespace Lexigrove::LevelWinScreen {

class ConfettiFall : public Engine::Behaviour {
 public:
  // Collects the pieces and places them for the first frame.
  void Awake() override;
  // Advances by the frame's game time and places every piece.
  void Update() override;
  // Back to the first frame's places; called each time the screen appears.
  void Restart();

  // Seconds of fall since the screen last appeared.
  float elapsed() const { return elapsed_; }
  std::size_t pieceCount() const { return pieces_.size(); }

 protected:
  void OnActiveInHierarchyChanged(bool active) override;

 private:
  struct Piece {
    Engine::RectTransform* rect;
    Engine::Image* image;
    float x;          // share of the width of its sway centre
    float start;      // share of the fall span where it starts
    float speed;      // canvas units per second downwards
    float sway;       // canvas units either side
    float swayRate;   // radians per second
    float spin;       // degrees per second
    float flipRate;   // radians per second of its turn about its long side
    float phase;      // radians
    float baseAlpha;  // alpha at the top of the screen
  };
  void Place();

  std::vector<Piece> pieces_;
  float elapsed_ = 0.0f;
};

}  // namespace Lexigrove::LevelWinScreen
