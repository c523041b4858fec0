/*
 * Copies the picture's alpha in each LateUpdate; without a picture or a label, nothing changes.
 */
#include "game/scenes/fade_with_image.h"

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

namespace redline {

void FadeWithImage::LateUpdate() {
  if (!image) return;
  if (auto* text = gameObject().GetComponent<Text>()) text->color.a = image->color.a;
}

}  // namespace redline
