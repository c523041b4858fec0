#pragma once
// Base of the panel's widgets: a scene component that shows one record.
// A widget finds its parts (labels, controls) in its own object tree, the
// first time it needs them, so a copy of a template works on its own copy.
#include "cheatpanel/widget_data.h"
#include "engine/scene/behaviour.h"

namespace redline::cheats {

class Widget : public Behaviour {
 public:
  // Shows `data`, which is a record of this widget's own kind.
  virtual void Initialize(WidgetDataPtr data) = 0;

 protected:
  Widget() = default;
  Widget(const Widget&) = default;
};

template <class Derived>
using WidgetOf = BehaviourOf<Derived, Widget>;

}  // namespace redline::cheats
