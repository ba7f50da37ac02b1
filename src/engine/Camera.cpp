/*
 * Keeps one main camera pointer in the current Context and converts between screen pixels and
 * world units. Both conversions share one scale, taken from the screen height, and measure from
 * the owner's position, or from the world origin without an owner.
 */
#include "engine/Camera.h"

#include "engine/Context.h"
#include "engine/Device.h"
#include "engine/GameObject.h"

namespace Engine {
namespace {
Camera*& MainCamera() {
  return Context::Current().camera.main;
}
}  // namespace

Camera* Camera::main() {
  return MainCamera();
}
void Camera::SetMain(Camera* camera) {
  MainCamera() = camera;
}
Camera::Camera() {
  if (!MainCamera()) MainCamera() = this;
}
Camera::~Camera() {
  // Only the main camera clears the pointer, which would otherwise dangle; no other camera takes
  // its place.
  if (MainCamera() == this) MainCamera() = nullptr;
}

float Camera::aspect() const {
  return Device::screenHeight() > 0 ? static_cast<float>(Device::screenWidth()) / Device::screenHeight()
                                    : 1.0f;
}

float Camera::pixelsPerUnit() const {
  // With a height of 960 and a size of 10, 960 / 20 gives 48 pixels per world unit.
  return Device::screenHeight() / (2.0f * orthographicSize);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const float ppu = pixelsPerUnit();
  const Vec3 origin = gameObject() ? gameObject()->transform.position() : Vec3(0);
  return {origin.x + (screen.x - Device::screenWidth() * 0.5f) / ppu,
          origin.y + (screen.y - Device::screenHeight() * 0.5f) / ppu, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const float ppu = pixelsPerUnit();
  const Vec3 origin = gameObject() ? gameObject()->transform.position() : Vec3(0);
  return {(world.x - origin.x) * ppu + Device::screenWidth() * 0.5f,
          (world.y - origin.y) * ppu + Device::screenHeight() * 0.5f, world.z};
}

}  // namespace Engine
