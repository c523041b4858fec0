#pragma once
// The game in a real window: the SDL window and its GL context, the frame
// renderer hooked into the engine's render step, SDL input fed to the
// engine's pointer, the debug overlay's panel drawn with ImGui over each
// frame, and screenshots. The engine and the game do not know it exists;
// it only reads the scene.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "render/imgui/overlay_input_gate.h"
#include "render/imgui/window_area.h"
#include "render/platform/sdl_input.h"

union SDL_Event;

namespace redline {
class Engine;
}
namespace redline::render {
class AudioOutput;
class FrameRenderer;
class ImGuiLayer;
class Mixer;
class SceneAudio;
class Window;
}  // namespace redline::render

namespace redline::app {

struct GameWindowOptions {
  bool vsync = true;
  // Scripted runs take no input from the player: the script is the only input.
  bool acceptInput = true;
  // Open the sound device (a player's session); without one the game is silent.
  bool sound = true;
  // Draw the debug overlay (the cheat panel's window) and let it take input;
  // without it the window has no ImGui at all.
  bool overlay = false;
  // In window units.
  int width = 540;
  int height = 960;
};

class GameWindow {
 public:
  // Opens the window, or returns nullptr with the reason (no display, no
  // OpenGL 3.3, no font).
  static std::unique_ptr<GameWindow> Open(const GameWindowOptions& options, std::string* why);
  // Becomes `engine`'s render step, until Detach() or this window goes.
  void Attach(Engine& engine);
  void Detach();
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Handles the pending window events; false once the player closed the window.
  bool PollEvents();
  // Tells the engine the drawable size and DPI (the canvas scaler follows them).
  void SyncScreen();
  // Draws the current moment again and saves it as a PNG; throws RenderError.
  void SaveScreenshot(const std::filesystem::path& file);
  // Called after each drawn frame with the milliseconds since the previous
  // one ended: in unpaced runs (scripts, --frames) that is what one whole
  // frame costs (the game's frame, drawing, the swap); in a paced session it
  // shows the frame rate.
  std::function<void(double)> onFrameTime;
  // Called when the window loses the keyboard focus or the app is about to
  // go to the background: the moments a player may walk away or the system
  // may end the game.
  std::function<void()> onFocusLost;
  const render::Window& window() const { return *window_; }
  // How many frames the window has shown (swapped) so far.
  std::int64_t framesShown() const { return framesShown_; }

 private:
  explicit GameWindow(const GameWindowOptions& options);
  void Draw();
  void HandleWindowEvent(const SDL_Event& event);
  // Gives `event` to ImGui; true when it goes on to the game as well.
  bool FeedOverlay(const SDL_Event& event, Vector2 windowSize);
  // Draws the overlay's ImGui frame over the frame drawn at `size` pixels;
  // its clock moves on by `frameSeconds` of the game's time (0: a picture).
  void DrawOverlay(Vector2 size, bool acceptInput, float frameSeconds);
  // Takes the sound device once it has opened (or logs why there is none).
  void AdoptAudioOutput();

  Engine* engine_ = nullptr;
  GameWindowOptions options_;
  std::unique_ptr<render::Window> window_;
  std::unique_ptr<render::FrameRenderer> renderer_;
  // The sound: the mixer outlives the device that pulls from it.
  std::unique_ptr<render::Mixer> mixer_;
  std::unique_ptr<render::SceneAudio> sceneAudio_;
  std::unique_ptr<render::AudioOutput> audioOutput_;
  // The device while it opens on its own thread, and why there is none.
  std::future<std::unique_ptr<render::AudioOutput>> pendingAudio_;
  std::string noSound_;
  render::SdlInput input_;
  // The debug overlay; none when ImGui could not start on this context.
  std::unique_ptr<render::ImGuiLayer> overlay_;
  render::OverlayInputGate overlayGate_;
  std::optional<render::WindowArea> panelArea_;  // where the last frame drew the panel
  bool closed_ = false;
  std::int64_t framesShown_ = 0;
  std::optional<std::chrono::steady_clock::time_point> lastFrameEnd_;
};

}  // namespace redline::app
