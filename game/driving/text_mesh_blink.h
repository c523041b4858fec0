#pragma once
// The dyno's 3D labels draw attention to a new value by blinking: four alpha
// fades of 0.4 s each, to 0, 1, 0 and 1.
namespace redline {

class TextMesh;

void BlinkTextMesh(TextMesh& text);

}  // namespace redline
