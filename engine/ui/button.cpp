#include "engine/ui/button.h"

#include "engine/graphics/sound_cues.h"

namespace redline {

void Button::OnClick() {
  SoundCues::Global().PlayTap();
  // Raise works on its own copy of the listeners, so a handler may clear
  // them or remove this button.
  onClick.Raise();
}

}  // namespace redline
