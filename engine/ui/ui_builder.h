#pragma once
// The UI kit: one call per element, each a named child placed in its parent.
//
//   GameObject& canvas = ui::AddCanvas(scene, "Canvas");
//   ui::AddPicture(canvas, "Panel", ui::Centred({0, 447}, {480, 110}), "panel", kPanel);
//   Text& money = ui::AddLabel(canvas, "MoneyText", ui::Centred({142, 447}, {360, 90}), "0",
//                              {.fontSize = 60, .color = kGold});
//   Button& buy = ui::AddButton(canvas, "BuyButton", ui::Pinned(ui::kBottom, {0, 200}, {400, 120}), "button");
//   ui::AddLabel(buy, "BuyLabel", ui::Filling(), "BUY");
//
// One set of defaults: positions and sizes are in canvas units (the 1080x1920
// reference screen on a default canvas); labels are centred in their box;
// pictures and labels let the pointer through to what lies under them unless
// asked (Pointer::Catch), buttons catch it.
#include <string>

#include "engine/core/math.h"
#include "engine/graphics/text_anchor.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"

namespace redline {
class Scene;
}

namespace redline::ui {

// Points of the parent's rectangle, as fractions of its size from its bottom-left corner.
inline constexpr Vector2 kBottomLeft{0.0f, 0.0f};
inline constexpr Vector2 kBottom{0.5f, 0.0f};
inline constexpr Vector2 kBottomRight{1.0f, 0.0f};
inline constexpr Vector2 kLeft{0.0f, 0.5f};
inline constexpr Vector2 kCentre{0.5f, 0.5f};
inline constexpr Vector2 kRight{1.0f, 0.5f};
inline constexpr Vector2 kTopLeft{0.0f, 1.0f};
inline constexpr Vector2 kTop{0.5f, 1.0f};
inline constexpr Vector2 kTopRight{1.0f, 1.0f};

// Where an element's rectangle lies in its parent's (the RectTransform's
// fields): `pivot` (a point of the element, as a fraction of its size) sits
// `position` away from the anchors' reference point; `size` is added to the
// span between anchorMin and anchorMax (so it is the whole size when they meet).
struct Place {
  Vector2 anchorMin = kCentre;
  Vector2 anchorMax = kCentre;
  Vector2 pivot = kCentre;
  Vector2 position{0.0f};
  Vector2 size{100.0f};
};

// `size`, centred `offset` away from the parent's centre.
constexpr Place Centred(Vector2 offset, Vector2 size) {
  return {.position = offset, .size = size};
}
// `size`, centred `offset` away from `anchor`, a point of the parent (kTopRight, ...).
constexpr Place Pinned(Vector2 anchor, Vector2 offset, Vector2 size) {
  return {.anchorMin = anchor, .anchorMax = anchor, .position = offset, .size = size};
}
// `size` with its bottom-left corner `offset` away from the parent's bottom-left corner.
constexpr Place Cornered(Vector2 offset, Vector2 size) {
  return {.anchorMin = kBottomLeft,
          .anchorMax = kBottomLeft,
          .pivot = kBottomLeft,
          .position = offset,
          .size = size};
}
// Stretched over the whole parent.
constexpr Place Filling() {
  return {.anchorMin = kBottomLeft, .anchorMax = kTopRight, .size = Vector2(0.0f)};
}

// Whether a picture or label takes presses itself or lets them through to
// what lies under it (the game under a read-out, the dyno under the gauge).
enum class Pointer { PassThrough, Catch };

struct LabelStyle {
  int fontSize = 40;
  Color color = kWhite;
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

// How a canvas maps its units to the screen.
enum class CanvasUnits {
  // The 1080x1920 portrait reference, scaled half by the screen's width and
  // half by its height: the game's screens are laid out in these.
  Reference,
  // One unit a screen pixel.
  Pixels,
};

struct CanvasOptions {
  int sortingOrder = 0;  // higher is drawn later, on top, and catches the pointer first
  CanvasUnits units = CanvasUnits::Reference;
};


// What a new element goes under: an object, or the object of a component or transform.
class Parent {
 public:
  // Implicit, so any of them can be passed where a parent is asked for.
  Parent(GameObject& object) : object_(object) {}
  Parent(const Component& component) : object_(component.gameObject()) {}
  Parent(const Transform& transform) : object_(transform.gameObject()) {}
  GameObject& object() const { return object_; }

 private:
  GameObject& object_;
};

// A root canvas: a new scene object with the canvas (and its scaler, in
// reference units) that UI elements go under.
GameObject& AddCanvas(Scene& scene, std::string name, CanvasOptions options = {});

// An empty element: a panel, a screen, a layer to group others under.
GameObject& AddRect(Parent parent, std::string name, const Place& place);

// A sprite (drawn procedurally by name; empty for a plain fill) tinted `color`.
Image& AddPicture(Parent parent, std::string name, const Place& place, std::string sprite,
                  Color color = kWhite, Pointer pointer = Pointer::PassThrough);

Text& AddLabel(Parent parent, std::string name, const Place& place, std::string text, LabelStyle style = {},
               Pointer pointer = Pointer::PassThrough);

// A picture that clicks: it catches the pointer. Its picture is the object's Image.
Button& AddButton(Parent parent, std::string name, const Place& place, std::string sprite,
                  Color color = kWhite);

// Clips what is drawn under it, and where the pointer hits, to its
// rectangle shrunk by `padding` (left, bottom, right, top).
RectMask2D& AddMask(Parent parent, std::string name, const Place& place, Vector4 padding = Vector4(0.0f));

}  // namespace redline::ui
