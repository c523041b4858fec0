#pragma once
// Dear ImGui over one game window: owns the ImGui context and its SDL2 and
// OpenGL3 backends. Each frame the window calls BeginFrame, draws its
// immediate-mode windows with the ImGui API, then EndFrame renders them over
// whatever the frame holds. Nothing is saved to disk (no .ini file).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/math.h"

union SDL_Event;
struct ImGuiContext;

namespace redline::render {

class Window;

class ImGuiLayer {
 public:
  // Writes in `fontFile` (the game's shipped font when empty), or with
  // ImGui's built-in font, after a warning, when that is not a readable
  // font. Throws RenderError when a backend cannot start on `window`'s GL
  // context.
  explicit ImGuiLayer(const Window& window, const std::filesystem::path& fontFile = {});
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // Passes one SDL event to ImGui; true when ImGui used it.
  bool ProcessEvent(const SDL_Event& event);
  // Whether ImGui takes the pointer (it hovers or drags one of its windows)
  // or the keyboard (a text field is being edited), as of the last frame.
  bool WantsPointer() const;
  bool WantsKeyboard() const;

  // Starts a frame drawn into `drawableSize` pixels. Without `acceptInput`
  // ImGui sees no pointer or keys at all (scripted runs draw it for
  // screenshots only). `frameSeconds`, when given, is the frame's length on
  // the game's clock, which ImGui then keeps (its double-click and the
  // panel's opening-gesture times follow the game's frames); otherwise the
  // backend measures the real time.
  void BeginFrame(Vector2 drawableSize, bool acceptInput = true, std::optional<float> frameSeconds = std::nullopt);
  // Renders the frame's ImGui windows into the bound framebuffer.
  void EndFrame();

  // Window units per drawable pixel are 1 / this (2 on a 2x high-DPI screen).
  Vector2 pixelsPerWindowUnit() const;

 private:
  void LoadFont(const std::filesystem::path& path, Vector2 drawableSize, Vector2 pixelsPerUnit);

  const Window& window_;
  ImGuiContext* context_ = nullptr;
  bool sdlBackend_ = false, glBackend_ = false;
  std::vector<std::uint8_t> fontFile_;  // the atlas reads it while it builds
};

}  // namespace redline::render
