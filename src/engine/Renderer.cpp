/*
 * Turns a scene into calls on a RenderDevice, and lists ahead of time the sprites and texts those
 * calls will need. Draw wraps a frame in BeginFrame and EndFrame: the world is flattened into a
 * list, sorted and drawn through the main camera, then the canvases are gathered, sorted and
 * walked one after another, so they land on top. The preparation walks repeat the size arithmetic
 * of drawing without drawing, so a change to one side has to be made on the other. Drawing shares
 * static buffers that are refilled as it goes, so two frames must not be drawn at the same time.
 */
#include "engine/Renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RenderDevice.h"
#include "engine/Rendering.h"
#include "engine/Scene.h"
#include "engine/TextLayout.h"
#include "engine/UI.h"

namespace Engine {
namespace {

struct WorldItem {
  int order;
  // The item's place in the collecting walk; being unique, it settles ties between equal orders.
  std::size_t index;
  const Component* component;
};

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Buffers kept from frame to frame, so that drawing a frame allocates nothing
// once they have grown to the scene.
struct Scratch {
  std::vector<WorldItem> items;
  std::vector<RenderDevice::MaskShape> masks;
  std::vector<std::pair<const Canvas*, std::size_t>> canvases;  // with their tree order
};
// One instance serves the whole process. The pointers left in it belong to the last frame drawn,
// so a user clears or overwrites the buffers before reading them.
Scratch& Buffers() {
  static Scratch scratch;
  return scratch;
}

// An object's own drawables come before its children's, which makes the index a tree order. An
// object that is inactive or destroyed hides its whole subtree.
void CollectWorld(const GameObject& o, std::vector<WorldItem>& items) {
  if (!o.activeSelf() || o.isDestroyed()) return;
  if (o.GetComponent<Canvas>()) return;  // canvases draw afterwards
  for (const auto& c : o.components()) {
    if (!c->enabled) continue;
    // The kind bits stand in for a dynamic_cast on each component; the static_casts below hold
    // only as long as a bit is set by the matching class or one derived from it.
    const std::uint32_t kinds = c->kinds();
    if (kinds & ComponentKind::kSpriteRenderer)
      items.push_back({static_cast<const SpriteRenderer*>(c.get())->sortingOrder, items.size(), c.get()});
    else if (kinds & ComponentKind::kLineRenderer)
      items.push_back({static_cast<const LineRenderer*>(c.get())->sortingOrder, items.size(), c.get()});
    else if (kinds & ComponentKind::kTextMesh)
      items.push_back({static_cast<const TextMesh*>(c.get())->sortingOrder, items.size(), c.get()});
  }
  for (const auto& child : o.children()) CollectWorld(*child, items);
}

// The walk goes on below a canvas it has found, so a nested canvas gets an entry of its own: an
// outer canvas numbered 0 may be followed by its nested one as 1.
void CollectCanvases(const GameObject& o, std::vector<std::pair<const Canvas*, std::size_t>>& canvases) {
  if (!o.activeInHierarchy()) return;
  if (const Canvas* canvas = o.GetComponent<Canvas>()) canvases.emplace_back(canvas, canvases.size());
  for (const auto& child : o.children()) CollectCanvases(*child, canvases);
}

// A world text's height in pixels: its font size in world units, scaled.
float WorldTextPixels(const TextMesh& text, const Transform& transform, float pixelsPerUnit) {
  // The absolute value keeps the height positive on an object flipped in y: font size 0.5 at scale
  // -2 and 100 pixels per unit gives 100 pixels.
  return text.fontSize * std::abs(transform.lossyScale().y) * pixelsPerUnit;
}

void DrawWorld(const Scene& scene, RenderDevice& device, const Camera& camera) {
  std::vector<WorldItem>& items = Buffers().items;
  items.clear();
  for (const auto& root : scene.roots()) CollectWorld(*root, items);
  // Ties keep tree order through the index: a stable sort without the
  // buffer that std::stable_sort allocates.
  std::sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
    // Orders 1, 0, 1 collected at indices 0, 1, 2 are drawn as indices 1, 0, 2.
    return a.order != b.order ? a.order < b.order : a.index < b.index;
  });

  // Read once for the frame; sizes and widths in world units become pixels through this factor.
  const float ppu = camera.pixelsPerUnit();
  auto toScreen = [&](Vec3 world) {
    const Vec3 s = camera.WorldToScreenPoint(world);
    return Vec2(s.x, s.y);
  };
  // Where a sprite of that size, pivot and transform lands on screen.
  auto spriteOnScreen = [&](const Transform& t, Vec2 size, Vec2 pivot, Vec2& center, Vec2& pixels) {
    const Vec3 scale = t.lossyScale();
    // The way from the object's position to the sprite's centre, in local units because it goes
    // through TransformPoint. The middle pivot gives zero; pivot (0, 0) on a 2 by 1 sprite gives
    // (1, 0.5).
    const Vec3 offset{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0};
    center = toScreen(t.TransformPoint(offset));
    // Sizes stay positive under a negative scale, as only the magnitude of the scale is used.
    pixels = {std::abs(size.x * scale.x) * ppu, std::abs(size.y * scale.y) * ppu};
  };

  // The masks are written over last frame's in place: their names keep
  // their room, so a still tutorial allocates nothing.
  std::vector<RenderDevice::MaskShape>& masks = Buffers().masks;
  // Counts the entries written this frame; those beyond it still hold last frame's masks until the
  // resize below cuts them off.
  std::size_t maskCount = 0;
  // A lambda cannot name itself, so it receives itself as an argument to recurse. It prunes the
  // same subtrees as CollectWorld, which keeps masks and sprites in step.
  const auto findMasks = [&](const GameObject& o, const auto& self) -> void {
    if (!o.activeSelf() || o.isDestroyed() || o.GetComponent<Canvas>()) return;
    if (auto* m = o.GetComponent<SpriteMask>(); m && m->enabled) {
      if (maskCount == masks.size()) masks.emplace_back();
      RenderDevice::MaskShape& shape = masks[maskCount++];
      shape.sprite.assign(m->sprite);
      shape.rotation = o.transform.rotation();
      spriteOnScreen(o.transform, m->size, m->pivot, shape.center, shape.size);
    }
    for (const auto& child : o.children()) self(*child, self);
  };
  for (const auto& root : scene.roots()) findMasks(*root, findMasks);
  // This has to come before the drawing loop, which tests masks.empty() and hands the whole vector
  // to the device.
  masks.resize(maskCount);
  for (const WorldItem& item : items) {
    const Transform& t = item.component->gameObject()->transform;
    const std::uint32_t kinds = item.component->kinds();
    if (kinds & ComponentKind::kSpriteRenderer) {
      const auto* s = static_cast<const SpriteRenderer*>(item.component);
      if (s->color.a <= 0.0f) continue;
      Vec2 center, size;
      spriteOnScreen(t, s->size, s->pivot, center, size);
      const bool inside = s->maskInteraction == MaskInteraction::VisibleInsideMask;
      // Without masks in the scene, a sprite visible outside them is drawn whole as a plain
      // sprite, while one visible inside them has nowhere to show and is not drawn at all.
      if (s->maskInteraction == MaskInteraction::None || (masks.empty() && !inside)) {
        device.DrawSprite(s->sprite, center, size, t.rotation(), s->color);
      } else if (!masks.empty()) {
        device.DrawMaskedSprite(s->sprite, center, size, t.rotation(), s->color, masks, inside);
      }
    } else if (kinds & ComponentKind::kLineRenderer) {
      const auto* l = static_cast<const LineRenderer*>(item.component);
      // Local points pass through the object's transform first; world points go to the camera as
      // they are.
      const Vec3 a = l->useWorldSpace ? l->startPoint : t.TransformPoint(l->startPoint);
      const Vec3 b = l->useWorldSpace ? l->endPoint : t.TransformPoint(l->endPoint);
      const Color ca = Multiply(l->startColor, l->color);
      const Color cb = Multiply(l->endColor, l->color);
      // Both ends must be transparent before the line is skipped, since a line fading from 1 to 0
      // still shows.
      if (ca.a <= 0.0f && cb.a <= 0.0f) continue;
      // Widths scale with the camera only; the object's own scale moves local end points but does
      // not thicken the line.
      device.DrawLine(toScreen(a), toScreen(b), l->startWidth * ppu, l->endWidth * ppu, ca, cb,
                      l->capVertices > 0);
    } else if (kinds & ComponentKind::kTextMesh) {
      const auto* text = static_cast<const TextMesh*>(item.component);
      if (text->text.empty() || text->color.a <= 0.0f) continue;
      device.DrawText(text->text, text->font, WorldTextPixels(*text, t, ppu), toScreen(t.position()),
                      text->alignment, t.rotation(), text->color);
    }
  }
}

// Adds up local rotations from the object up to its nearest canvas, whose own rotation is left
// out. An element turned 10 degrees in a panel turned 20 is drawn at 30.
float UiRotation(const GameObject& o) {
  float r = 0;
  for (const GameObject* p = &o; p && !p->GetComponent<Canvas>(); p = p->parent())
    r += p->transform.localRotation;
  return r;
}

// Draws one canvas in tree order, a parent beneath its children. Only activeSelf is tested on the
// way down, because CollectCanvases has already checked the canvas's ancestors.
void DrawCanvas(const Canvas& canvas, RenderDevice& device) {
  const float scale = canvas.scaleFactor();
  const auto walk = [&](const GameObject& o, const auto& self) -> void {
    if (!o.activeSelf() || o.isDestroyed()) return;
    // A nested canvas draws on its own, in its sorting order.
    if (&o != canvas.gameObject() && o.GetComponent<Canvas>()) return;
    // An object without a RectTransform draws nothing itself, but its children are still walked.
    if (auto* rt = o.GetComponent<RectTransform>()) {
      const Rect r = rt->screenRect();
      const float rotation = UiRotation(o);
      if (auto* image = o.GetComponent<Image>(); image && image->enabled) {
        Color c = image->color;
        // The button's tint goes in before EffectiveAlpha, so a tint that fades the button counts
        // in the alpha passed on.
        if (auto* button = o.GetComponent<Button>()) c = Multiply(c, button->tint());
        c.a = EffectiveAlpha(o, c.a);
        if (c.a > 0.0f) {
          // An image that names no sprite is a plain filled box; only this case uses cornerRadius,
          // scaled from canvas units to pixels.
          if (image->sprite.empty()) {
            device.DrawRect(r.center(), {r.width, r.height}, rotation, image->cornerRadius * scale, c);
          } else {
            Vec2 size{r.width, r.height};
            device.DrawSprite(image->sprite, r.center(), size, rotation, c);
          }
        }
      }
      if (auto* text = o.GetComponent<Text>(); text && text->enabled && !text->text.empty()) {
        Color c = text->color;
        c.a = EffectiveAlpha(o, c.a);
        if (c.a > 0.0f) {
          // How much taller the box is on screen than its canvas height times the canvas scale. A
          // box 50 high at scale 2 that covers 150 pixels gives 1.5, so font size 20 becomes 60
          // pixels. The lower bound avoids dividing by zero for a flat box.
          const float sy = r.height / std::max(rt->canvasRect().height * scale, 1e-6f);
          float height = text->fontSize * scale * sy;
          // DrawText reads anchor.x according to the alignment, so the edge chosen here has to
          // match the alignment passed along.
          float x = r.center().x;
          if (text->alignment == TextAlign::Left) x = r.x;
          if (text->alignment == TextAlign::Right) x = r.xMax();
          if (!text->wrap && !text->shrinkToFit) {
            // One line as it stands: drawn without a copy.
            device.DrawText(text->text, text->font, height, Vec2{x, r.center().y}, text->alignment, rotation,
                            c);
          } else {
            // Wrapping and fitting measure the text: done again only when
            // the text, its box or its font changed.
            Text::Layout& layout = text->layout;
            const float minHeight = text->minFontSize * scale * sy;
            // These fields are the cache's key, so anything new that affects wrapping or fitting
            // must be added here and stored below. Colour and line spacing are absent because they
            // are applied after the layout, on every draw.
            if (!(layout.text == text->text && layout.font == text->font && layout.width == r.width &&
                  layout.fontHeight == height && layout.minFontHeight == minHeight &&
                  layout.wrap == text->wrap && layout.shrinkToFit == text->shrinkToFit)) {
              layout.text = text->text;
              layout.font = text->font;
              layout.width = r.width;
              layout.fontHeight = height;
              layout.minFontHeight = minHeight;
              layout.wrap = text->wrap;
              layout.shrinkToFit = text->shrinkToFit;
              float fitted = height;
              // Captures fitted by reference: the first wrap and the fitting measure at the full
              // height, and the second wrap measures at whatever height the fitting returned.
              const MeasureLine measure = [&](const std::string& line) {
                return device.MeasureText(line, text->font, fitted).x;
              };
              layout.lines =
                  text->wrap ? WrapText(text->text, r.width, measure) : std::vector<std::string>{text->text};
              if (text->shrinkToFit) {
                fitted = FitFontSize(layout.lines, fitted, minHeight, r.width, measure);
                // Lines broken for the larger font may break elsewhere at the fitted one, so the
                // text is wrapped again from the original string.
                if (text->wrap) layout.lines = WrapText(text->text, r.width, measure);
              }
              layout.fittedHeight = fitted;
            }
            height = layout.fittedHeight;
            const std::vector<std::string>& lines = layout.lines;
            const float advance = height * text->lineSpacing;
            float y = r.center().y + advance * static_cast<float>(lines.size() - 1) * 0.5f;
            for (const std::string& line : lines) {
              // A blank line draws nothing but still moves y down, so it keeps its space.
              if (!line.empty())
                device.DrawText(line, text->font, height, {x, y}, text->alignment, rotation, c);
              y -= advance;
            }
          }
        }
      }
    }
    for (const auto& child : o.children()) self(*child, self);
  };
  walk(*canvas.gameObject(), walk);
}

}  // namespace

namespace {
// Lists what DrawCanvas would need for this subtree. Inactive objects and disabled components are
// included, as they may be shown later; only destroyed ones are left out.
void CollectCanvasPreparations(const GameObject& o, RenderDevice& measure, std::vector<Preparation>& out) {
  if (o.isDestroyed()) return;
  const Canvas* canvas = nullptr;
  // Climbs to the nearest canvas, the object itself included, so the walk may start anywhere below
  // one. Objects with no canvas above them add nothing here.
  for (const GameObject* p = &o; p && !canvas; p = p->parent()) canvas = p->GetComponent<Canvas>();
  if (canvas) {
    const float scale = canvas->scaleFactor();
    if (auto* rt = o.GetComponent<RectTransform>()) {
      const Rect r = rt->screenRect();
      // Images without a sprite are skipped, since they are drawn as rectangles.
      if (auto* image = o.GetComponent<Image>(); image && !image->sprite.empty() && image->color.a > 0.0f) {
        Color c = image->color;
        if (auto* button = o.GetComponent<Button>()) c = Multiply(c, button->tint());
        out.push_back({false, image->sprite, {}, {r.width, r.height}, 0, TextAlign::Center, c});
      }
      if (auto* text = o.GetComponent<Text>(); text && !text->text.empty() && text->color.a > 0.0f) {
        // The same sum as in DrawCanvas; if the two drift apart, texts are prepared at a height
        // that is never drawn.
        const float sy = r.height / std::max(rt->canvasRect().height * scale, 1e-6f);
        float height = text->fontSize * scale * sy;
        std::vector<std::string> lines{text->text};
        if (text->wrap || text->shrinkToFit) {
          // Reads height by reference, so the wrap after fitting measures at the fitted height.
          // The result stays local and the text's cached layout is left alone.
          const MeasureLine measureLine = [&](const std::string& line) {
            return measure.MeasureText(line, text->font, height).x;
          };
          if (text->wrap) lines = WrapText(text->text, r.width, measureLine);
          if (text->shrinkToFit) {
            height = FitFontSize(lines, height, text->minFontSize * scale * sy, r.width, measureLine);
            if (text->wrap) lines = WrapText(text->text, r.width, measureLine);
          }
        }
        for (const std::string& line : lines)
          if (!line.empty())
            out.push_back({true, line, text->font, {}, height, text->alignment, text->color});
      }
    }
  }
  for (const auto& child : o.children()) CollectCanvasPreparations(*child, measure, out);
}

// The world's sprites, masks and texts, shown or not, at the size they have
// now; a sprite faded out as it would be drawn fading in.
void CollectWorldPreparations(const GameObject& o, const Camera& camera, std::vector<Preparation>& out) {
  // Canvas subtrees are left to CollectCanvasPreparations. Unlike CollectWorld, this does not test
  // activeSelf, so hidden objects are listed as well.
  if (o.isDestroyed() || o.GetComponent<Canvas>()) return;
  for (const auto& c : o.components()) {
    const Vec3 scale = o.transform.lossyScale();
    const float ppu = camera.pixelsPerUnit();
    if (auto* m = dynamic_cast<const SpriteMask*>(c.get())) {
      if (m->enabled && !m->sprite.empty()) {
        Preparation mask{
            false, m->sprite, {}, {std::abs(m->size.x * scale.x) * ppu, std::abs(m->size.y * scale.y) * ppu}};
        // The initialiser above stops at the size, so the flag is set by name; without it the
        // entry would pass for an ordinary sprite.
        mask.isMask = true;
        out.push_back(std::move(mask));
      }
      continue;
    }
    if (auto* t = dynamic_cast<const TextMesh*>(c.get())) {
      if (t->enabled && !t->text.empty() && t->color.a > 0.0f)
        out.push_back(
            {true, t->text, t->font, {}, WorldTextPixels(*t, o.transform, ppu), t->alignment, t->color});
      continue;
    }
    auto* s = dynamic_cast<const SpriteRenderer*>(c.get());
    if (!s || s->sprite.empty()) continue;
    // Stands before the enabled test so that a disabled renderer still gets its largest size
    // listed. An enabled one gets two entries, this and its current size.
    if (s->largestSize.x > 0 && s->largestSize.y > 0)
      out.push_back({false,
                     s->sprite,
                     {},
                     {std::abs(s->largestSize.x * scale.x) * ppu, std::abs(s->largestSize.y * scale.y) * ppu},
                     0,
                     TextAlign::Center,
                     s->color,
                     true});
    if (!s->enabled) continue;
    out.push_back({false,
                   s->sprite,
                   {},
                   {std::abs(s->size.x * scale.x) * ppu, std::abs(s->size.y * scale.y) * ppu},
                   0,
                   TextAlign::Center,
                   s->color.a > 0.0f ? s->color : s->color.WithAlpha(1.0f)});
  }
  for (const auto& child : o.children()) CollectWorldPreparations(*child, camera, out);
}
}  // namespace

std::vector<Preparation> Renderer::CollectPreparations(const Scene& scene, RenderDevice& measure) {
  std::vector<Preparation> out;
  // World sizes in pixels depend on the camera, so without a main camera only canvas content is
  // listed.
  if (const Camera* camera = Camera::main())
    for (const auto& root : scene.roots()) CollectWorldPreparations(*root, *camera, out);
  for (const auto& root : scene.roots()) CollectCanvasPreparations(*root, measure, out);
  return out;
}

std::vector<Preparation> Renderer::CollectPreparations(const GameObject& root, RenderDevice& measure) {
  std::vector<Preparation> out;
  // A root that is itself a canvas is turned away at once by the world walk, leaving it to the
  // canvas walk.
  if (const Camera* camera = Camera::main()) CollectWorldPreparations(root, *camera, out);
  CollectCanvasPreparations(root, measure, out);
  return out;
}

// With no main camera the frame is cleared to black and only the canvases are drawn.
void Renderer::Draw(const Scene& scene, RenderDevice& device) {
  Camera* camera = Camera::main();
  device.BeginFrame(camera ? camera->backgroundColor : Color::Black());
  if (camera) DrawWorld(scene, device, *camera);
  auto& canvases = Buffers().canvases;
  canvases.clear();
  for (const auto& root : scene.roots()) CollectCanvases(*root, canvases);
  // Sorting by order and then by place in the tree gives the same result on every frame, whatever
  // std::sort does with equal elements.
  std::sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) {
    return a.first->sortingOrder != b.first->sortingOrder ? a.first->sortingOrder < b.first->sortingOrder
                                                          : a.second < b.second;
  });
  for (const auto& [canvas, order] : canvases) DrawCanvas(*canvas, device);
  device.EndFrame();
}

}  // namespace Engine
