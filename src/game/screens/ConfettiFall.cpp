#include "game/screens/ConfettiFall.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace Lexigrove::LevelWinScreen {
namespace {

constexpr float kTwoPi = 6.2831853f;
// Canvas units above the top and below the bottom edge where a piece wraps round unseen.
constexpr float MARGIN = 80.0f;

// A share in [0, 1) for piece `index` and property `salt`: a small integer hash.
float Share(std::size_t index, std::uint32_t salt) {
  std::uint32_t h = static_cast<std::uint32_t>(index) * 0x9E3779B1u ^ salt * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<float>(h >> 8) / 16777216.0f;
}

float Between(float low, float high, float share) {
  return low + (high - low) * share;
}

}  // namespace

void ConfettiFall::Awake() {
  pieces_.clear();
  const auto& children = gameObject()->children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    Engine::GameObject* child = children[i].get();
    auto* rect = child->GetComponent<Engine::RectTransform>();
    auto* image = child->GetComponent<Engine::Image>();
    if (!rect || !image) continue;
    const std::size_t n = pieces_.size();
    const float direction = Share(n, 7) < 0.5f ? -1.0f : 1.0f;
    pieces_.push_back({rect, image, Share(n, 1), Share(n, 2), Between(170.0f, 420.0f, Share(n, 3)),
                       Between(12.0f, 54.0f, Share(n, 4)), Between(1.2f, 2.8f, Share(n, 5)),
                       direction * Between(60.0f, 300.0f, Share(n, 6)), Between(3.0f, 8.0f, Share(n, 8)),
                       Share(n, 9) * kTwoPi, image->color.a});
  }
  Restart();
}

void ConfettiFall::Restart() {
  elapsed_ = 0.0f;
  Place();
}

void ConfettiFall::OnActiveInHierarchyChanged(bool active) {
  Engine::Behaviour::OnActiveInHierarchyChanged(active);
  if (active) Restart();
}

void ConfettiFall::Update() {
  elapsed_ += Engine::Time::deltaTime();
  Place();
}

void ConfettiFall::Place() {
  auto* area = gameObject()->GetComponent<Engine::RectTransform>();
  if (!area) return;
  const Engine::Rect bounds = area->canvasRect();
  const float width = bounds.width;
  const float height = bounds.height;
  const float span = height + 2.0f * MARGIN;
  if (span <= 0.0f) return;
  const float t = elapsed_;
  for (const Piece& piece : pieces_) {
    // Distance fallen from the top edge, wrapping round the span.
    const float fallen = std::fmod(piece.start * span + piece.speed * t, span) - MARGIN;
    const float x = piece.x * width + piece.sway * std::sin(piece.swayRate * t + piece.phase);
    piece.rect->anchorMin = {0.0f, 1.0f};
    piece.rect->anchorMax = {0.0f, 1.0f};
    piece.rect->anchoredPosition = {x, -fallen};
    Engine::Transform& transform = piece.rect->gameObject()->transform;
    transform.localRotation = std::fmod(piece.phase * 57.29578f + piece.spin * t, 360.0f);
    // Turning about its long side, a piece narrows to an edge and widens again.
    const float flip = std::fabs(std::cos(piece.flipRate * t + piece.phase));
    transform.localScale = {0.3f + 0.7f * flip, 1.0f, 1.0f};
    // Thicker near the top, thinning out towards the button.
    const float depth = height > 0.0f ? std::clamp(fallen / height, 0.0f, 1.0f) : 0.0f;
    piece.image->color.a = piece.baseAlpha * std::clamp(1.25f - depth, 0.2f, 1.0f);
  }
}

}  // namespace Lexigrove::LevelWinScreen
