#pragma once
// Frame timing. The frame loop fills it; game code reads it.
namespace redline {

struct Time {
  float deltaTime = 0.0f;  // scaled seconds of this frame
  float unscaledDeltaTime = 0.0f;
  float time = 0.0f;  // scaled seconds since start, at the start of this frame
  float unscaledTime = 0.0f;
  float fixedDeltaTime = 0.02f;  // the fixed step (50 Hz)
  float fixedTime = 0.0f;
  float timeScale = 1.0f;
  long frameCount = 0;
  int targetFrameRate = -1;  // -1: as fast as the display allows
  bool inFixedStep = false;  // while fixed steps run, deltaTime reads the fixed step
};

}  // namespace redline
