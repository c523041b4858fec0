/*
 * Keeps the selected index within the option list and reports changes to it.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

namespace redline {

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
}

int Dropdown::Constrain(int index) const {
  // Must come first: with no options the upper bound would be -1, below the lower, which
  // std::clamp does not allow.
  if (options_.empty()) return 0;
  return std::clamp(index, 0, int(options_.size()) - 1);
}

void Dropdown::SetValue(int index) {
  const int constrained = Constrain(index);
  if (constrained == value_) return;
  // Stored before raising, so listeners read the new value.
  value_ = constrained;
  onValueChanged.Raise(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
  value_ = Constrain(index);
}

}  // namespace redline
