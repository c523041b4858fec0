/*
 * Records the requested state and the bool parameters by name.
 */
#include "engine/graphics/animator.h"

namespace redline {

void Animator::Play(std::string_view stateName) {
  currentState_ = stateName;
  ++playCount_;
}

void Animator::SetBool(std::string_view name, bool value) {
  bools_.insert_or_assign(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
  // The map's std::less<> lets find take the string_view without building a string.
  const auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

}  // namespace redline
