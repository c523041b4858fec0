#pragma once
// Animation state by name and bool parameters. The clips themselves are the
// renderer's business; the game only starts states and sets parameters.
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace redline {

class Animator : public ComponentOf<Animator> {
 public:
  std::string controller;  // which state set the renderer uses
  bool enabled = true;

  void Play(std::string_view stateName);
  const std::string& currentState() const { return currentState_; }
  // How many times Play was called (a repeated state restarts).
  int playCount() const { return playCount_; }

  void SetBool(std::string_view name, bool value);
  // False for a parameter never set.
  bool GetBool(std::string_view name) const;

 private:
  std::string currentState_;
  int playCount_ = 0;
  std::map<std::string, bool, std::less<>> bools_;
};

}  // namespace redline
