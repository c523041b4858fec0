#pragma once
// A drop-down list: the renderer shows `options` and reports a choice
// through SetValue. The value is an index into options.
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace redline {

class Dropdown : public SelectableOf<Dropdown> {
 public:
  Event<int> onValueChanged;

  const std::vector<std::string>& options() const { return options_; }
  void AddOptions(const std::vector<std::string>& options);
  // Empties the list; the value drops to 0 without notifying.
  void ClearOptions();

  int value() const { return value_; }
  // Clamped to the options (0 when there are none); notifies only on a change.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);

 private:
  int Constrain(int index) const;

  std::vector<std::string> options_;
  int value_ = 0;
};

}  // namespace redline
