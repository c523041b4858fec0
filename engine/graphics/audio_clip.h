#pragma once
// A sound by name (the audio backend resolves the name to samples).
#include <string>

namespace redline {

struct AudioClip {
  std::string name;
  float length = 0.0f;  // seconds

  bool operator==(const AudioClip&) const = default;
};

}  // namespace redline
