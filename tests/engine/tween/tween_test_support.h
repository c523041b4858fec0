#pragma once
// Shared helpers: plain values to animate and a way to run many small steps.
#include <string>
#include <vector>

#include "engine/tween/tween_manager.h"

namespace redline::tween::testing {

// A float that counts the setter calls made on it.
struct Probe {
  float value = 0.0f;
  int writes = 0;

  Getter<float> Get() {
    return [this] { return value; };
  }
  Setter<float> Set() {
    return [this](const float& v) {
      value = v;
      ++writes;
    };
  }
};

// Records callback names in the order they fire.
struct Journal {
  std::vector<std::string> entries;
  std::function<void()> Note(std::string name) {
    return [this, name = std::move(name)] { entries.push_back(name); };
  }
};

inline void Run(TweenManager& manager, float seconds, float dt, UpdateType type = UpdateType::Normal) {
  for (float t = 0.0f; t + dt * 0.5f < seconds; t += dt) manager.Update(type, dt);
}

}  // namespace redline::tween::testing
