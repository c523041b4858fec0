#pragma once
// Keeps a label as transparent as a picture: a banner's caption fades in and
// out with the banner that tweens only its own picture.
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"

namespace redline {

class FadeWithImage : public BehaviourOf<FadeWithImage> {
 public:
  Ref<Image> image;

  void LateUpdate() override;
};

}  // namespace redline
