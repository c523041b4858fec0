/*
 * Layout runs from the top down: PlaceOnScreen climbs to a root canvas or a parentless object,
 * then PlaceChild turns each parent's placement into its child's on the way back. The rectangle
 * queries compute this afresh on every call and keep nothing.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace redline {
namespace {

UiPlacement ScreenPlacement() {
  const Vector2 screen = UiScreenSize();
  return {Rect{{0.0f, 0.0f}, screen}, {0.0f, 0.0f}, {1.0f, 1.0f}};
}

// With anchors 0 to 1, a parent 200 wide and sizeDelta -20, the width is 180; pivot 0.5 then puts
// the edges at -90 and 90.
Rect LocalRect(const RectTransform& rt, const Rect& parentLocal) {
  const Vector2 size = (rt.anchorMax - rt.anchorMin) * parentLocal.size() + rt.sizeDelta;
  return Rect{-rt.pivot * size, (Vector2(1.0f) - rt.pivot) * size};
}

// The local rectangle has the pivot at its zero point and stays unscaled; localScale goes only
// into the placement's scale, which is why scaling happens about the pivot.
UiPlacement PlaceRect(const UiPlacement& parent, const RectTransform& rt, Vector2 localScale,
                      Vector2 localOffset = Vector2(0.0f)) {
  const Rect& p = parent.local;
  const Vector2 anchorMinPoint = p.min + rt.anchorMin * p.size();
  const Vector2 anchorMaxPoint = p.min + rt.anchorMax * p.size();
  const Vector2 pivotInParent =
      anchorMinPoint + (anchorMaxPoint - anchorMinPoint) * rt.pivot + rt.anchoredPosition + localOffset;
  return {LocalRect(rt, p), parent.ToScreen(pivotInParent), parent.scale * localScale};
}

// The root canvas component if `object` carries one, else nullptr.
const Canvas* OwnRootCanvas(const GameObject& object) {
  const auto* canvas = object.GetComponent<Canvas>();
  return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

}  // namespace

// A rect on no object is laid out in the screen at scale 1.
Rect RectTransform::rect() const {
  if (!IsAttached()) return LocalRect(*this, ScreenPlacement().local);
  return PlaceOnScreen(gameObject()).local;
}

Rect RectTransform::CanvasRect() const {
  const Rect screen = ScreenRect();
  const float factor = IsAttached() ? ScaleFactorOf(gameObject()) : 1.0f;
  // Dividing alone is enough because the root canvas has its origin at screen zero.
  return {screen.min / factor, screen.max / factor};
}

Rect RectTransform::ScreenRect() const {
  if (!IsAttached()) return PlaceRect(ScreenPlacement(), *this, Vector2(1.0f)).ScreenRect();
  return PlaceOnScreen(gameObject()).ScreenRect();
}

UiPlacement PlaceRootCanvas(const Canvas& canvas) {
  const float factor = canvas.scaleFactor();
  return {Rect{{0.0f, 0.0f}, UiScreenSize() / factor}, {0.0f, 0.0f}, Vector2(factor)};
}

UiPlacement PlaceChild(const UiPlacement& parent, const GameObject& child) {
  const auto* rt = child.GetComponent<RectTransform>();
  // The parent's placement passes through whole, so this object's own localScale and localPosition
  // have no effect.
  if (!rt) return parent;
  const Transform& transform = child.transform();
  return PlaceRect(parent, *rt, {transform.localScale.x, transform.localScale.y},
                   {transform.localPosition.x, transform.localPosition.y});
}

UiPlacement PlaceOnScreen(const GameObject& object) {
  // Stops the climb here, so nothing above a root canvas affects its layout.
  if (const Canvas* canvas = OwnRootCanvas(object)) return PlaceRootCanvas(*canvas);
  const GameObject* parent = object.parent();
  return PlaceChild(parent ? PlaceOnScreen(*parent) : ScreenPlacement(), object);
}

Canvas* RootCanvasOf(const GameObject& object) {
  Canvas* root = nullptr;
  // Runs to the top without stopping at the first canvas, so the outermost one found is kept.
  for (const GameObject* up = &object; up; up = up->parent())
    if (auto* canvas = up->GetComponent<Canvas>()) root = canvas;
  return root;
}

float ScaleFactorOf(const GameObject& object) {
  const Canvas* root = RootCanvasOf(object);
  return root ? root->scaleFactor() : 1.0f;
}

}  // namespace redline
