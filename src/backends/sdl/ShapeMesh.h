#pragma once
// Triangle meshes of anti-aliased shapes: every outline gets a feathered rim
// one pixel wide (half inside, half outside the exact edge) whose outer
// vertices are fully transparent, so edges blend smoothly into what lies
// below. Coordinates are screen pixels, origin bottom-left, y up.
#include <vector>

#include "engine/Geometry.h"

namespace Engine::Sdl {

struct MeshVertex {
  Vec2 position;
  Color color;
};

struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;  // triangles
  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

// A filled rectangle centred on a point, turned counter-clockwise by
// rotation degrees, with corners rounded by radius (clamped to half the
// shorter side; half of both sides makes a disc or a capsule).
void AppendRoundedRect(Mesh& mesh, Vec2 center, Vec2 size, float rotation, float radius, Color color);

void AppendDisc(Mesh& mesh, Vec2 center, float radius, Color color);

// A straight line whose width and colour run from one end to the other. With
// round caps the shape is the convex hull of a disc at each end (each disc as
// wide as the line there), drawn as one mesh so nothing overlaps twice.
void AppendLine(Mesh& mesh, Vec2 from, Vec2 to, float fromWidth, float toWidth, Color fromColor,
                Color toColor, bool roundCaps);

}  // namespace Engine::Sdl
