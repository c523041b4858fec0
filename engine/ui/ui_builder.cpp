/*
 * Builds UI objects in layers. AddRect creates the named child, gives it a RectTransform and
 * copies the Place into it; the picture, label and mask calls then add their own component to that
 * object, and AddButton stacks a Button on what AddPicture made. AddCanvas stands apart, as its
 * object is created in the scene and gets no Place. The returned references belong to the new
 * object, so a result can serve as the Parent of the next call.
 */
#include "engine/ui/ui_builder.h"

#include <utility>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace redline::ui {

GameObject& AddCanvas(Scene& scene, std::string name, CanvasOptions options) {
  GameObject& object = scene.CreateObject(std::move(name));
  object.AddComponent<RectTransform>();
  object.AddComponent<Canvas>().sortingOrder = options.sortingOrder;
  // Pixels adds no CanvasScaler, which is what leaves one unit equal to one screen pixel.
  if (options.units == CanvasUnits::Reference) {
    // The scaler's defaults are the 1080x1920 reference; the kit matches it
    // half by width and half by height.
    object.AddComponent<CanvasScaler>().matchWidthOrHeight = 0.5f;
  }
  return object;
}

// Pinned(kBottom, {0, 200}, {400, 120}) under a 1080-wide parent sets both anchors to (0.5, 0) and
// keeps the central pivot, so the element's centre lies at (540, 200) and it spans x 340 to 740
// and y 140 to 260.
GameObject& AddRect(Parent parent, std::string name, const Place& place) {
  GameObject& object = parent.object().CreateChild(std::move(name));
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = place.anchorMin;
  rect.anchorMax = place.anchorMax;
  rect.pivot = place.pivot;
  rect.anchoredPosition = place.position;
  rect.sizeDelta = place.size;
  return object;
}

Image& AddPicture(Parent parent, std::string name, const Place& place, std::string sprite, Color color,
                  Pointer pointer) {
  auto& image = AddRect(parent, std::move(name), place).AddComponent<Image>();
  image.sprite = Sprite{.name = std::move(sprite), .size = {}};
  image.color = color;
  image.raycastTarget = pointer == Pointer::Catch;
  return image;
}

Text& AddLabel(Parent parent, std::string name, const Place& place, std::string text, LabelStyle style,
               Pointer pointer) {
  auto& label = AddRect(parent, std::move(name), place).AddComponent<Text>();
  label.text = std::move(text);
  label.fontSize = style.fontSize;
  label.color = style.color;
  label.alignment = style.alignment;
  label.raycastTarget = pointer == Pointer::Catch;
  return label;
}

Button& AddButton(Parent parent, std::string name, const Place& place, std::string sprite, Color color) {
  // Catch has to be passed here: AddPicture's default lets the pointer through, and the hit test
  // would then skip the button's picture.
  Image& picture = AddPicture(parent, std::move(name), place, std::move(sprite), color, Pointer::Catch);
  return picture.gameObject().AddComponent<Button>();
}

RectMask2D& AddMask(Parent parent, std::string name, const Place& place, Vector4 padding) {
  auto& mask = AddRect(parent, std::move(name), place).AddComponent<RectMask2D>();
  mask.padding = padding;
  return mask;
}

}  // namespace redline::ui
