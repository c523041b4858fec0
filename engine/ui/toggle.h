#pragma once
// An on/off switch; a click flips it.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace redline {

class Toggle : public SelectableOf<Toggle> {
 public:
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged only when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

 protected:
  void OnClick() override { SetIsOn(!isOn_); }

 private:
  bool isOn_ = true;
};

}  // namespace redline
