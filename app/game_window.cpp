#include "app/game_window.h"

#include <SDL.h>

#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "render/audio/audio_output.h"
#include "render/audio/mixer.h"
#include "render/audio/scene_audio.h"
#include "render/frame/frame_renderer.h"
#include "render/cheatpanel/draw_cheat_panel.h"
#include "render/gl/render_error.h"
#include "render/imgui/imgui_layer.h"
#include "render/platform/png_file.h"
#include "render/platform/window.h"

namespace redline::app {

GameWindow::GameWindow(const GameWindowOptions& options) : options_(options) {}

std::unique_ptr<GameWindow> GameWindow::Open(const GameWindowOptions& options, std::string* why) {
  std::unique_ptr<GameWindow> game(new GameWindow(options));
  // The font and the UI's sprites are made on threads of their own while
  // the window and its GL context open, most of the time to the first frame.
  render::FrameAssets assets = render::FrameAssets::Start();
  render::WindowOptions windowOptions;
  windowOptions.vsync = options.vsync;
  windowOptions.width = options.width;
  windowOptions.height = options.height;
  // Shown once the game is attached: a start refused after the window
  // opened (a data directory another game holds) never flashes it up.
  windowOptions.showAtOnce = false;
  game->window_ = render::Window::Open(windowOptions, why);
  if (!game->window_) return nullptr;
  try {
    game->renderer_ = std::make_unique<render::FrameRenderer>(std::move(assets));
  } catch (const render::RenderError& error) {
    if (why) *why = error.what();
    return nullptr;
  }
  if (options.overlay) {
    try {
      game->overlay_ = std::make_unique<render::ImGuiLayer>(*game->window_);
    } catch (const render::RenderError& error) {
      log::Warning("The debug overlay is off: {}", error.what());
    }
  }
  // The scene's sounds are taken every frame even without a device, so
  // one-shots never pile up on their sources.
  game->mixer_ = std::make_unique<render::Mixer>();
  game->sceneAudio_ = std::make_unique<render::SceneAudio>(*game->mixer_);
  // A player's device opens beside the first frames (a driver may take a
  // tenth of a second to answer, or to say there is no device) and plays
  // from the frame it is ready; a scripted run's sound starts with its first
  // frame, so what it records starts there too.
  if (options.sound) {
    game->pendingAudio_ = std::async(options.acceptInput ? std::launch::async : std::launch::deferred,
                                     [mixer = game->mixer_.get(), why = &game->noSound_] {
                                       return render::AudioOutput::Open(*mixer, why);
                                     });
    if (!options.acceptInput) game->AdoptAudioOutput();
  }
  return game;
}

void GameWindow::Attach(Engine& engine) {
  engine_ = &engine;
  window_->Show();
  SyncScreen();
  engine.render = [this] { Draw(); };
}

void GameWindow::Detach() {
  if (engine_) engine_->render = nullptr;
  engine_ = nullptr;
}

GameWindow::~GameWindow() {
  Detach();
  if (pendingAudio_.valid()) pendingAudio_.wait();
  AdoptAudioOutput();
  audioOutput_.reset();  // the device's callback stops before the mixer goes
  overlay_.reset();      // GL objects go while their context still exists
  renderer_.reset();
}

bool GameWindow::PollEvents() {
  SDL_Event event;
  const Vector2 windowSize = window_->windowSize();
  const Vector2 drawableSize = window_->drawableSize();
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
      closed_ = true;
      continue;
    }
    HandleWindowEvent(event);
    if (!options_.acceptInput) continue;
    if (FeedOverlay(event, windowSize) && engine_) input_.Handle(event, engine_->input(), windowSize, drawableSize);
  }
  return !closed_;
}

void GameWindow::HandleWindowEvent(const SDL_Event& event) {
  const bool focusLost =
      (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ||
      event.type == SDL_APP_WILLENTERBACKGROUND;
  if (focusLost && onFocusLost) onFocusLost();
}

bool GameWindow::FeedOverlay(const SDL_Event& event, Vector2 windowSize) {
  if (!overlay_) return true;
  const render::OverlayFocus focus{overlay_->WantsPointer(), overlay_->WantsKeyboard(), panelArea_};
  overlay_->ProcessEvent(event);
  return overlayGate_.PassesToGame(event, focus, windowSize);
}

// After the frame, before the swap or the pixel read, so pictures show it.
void GameWindow::DrawOverlay(Vector2 size, bool acceptInput, float frameSeconds) {
  if (!overlay_) return;
  overlay_->BeginFrame(size, acceptInput, frameSeconds);
  // A panel callback may throw (the engine reports it and goes on): the
  // frame still ends, so the next one can begin.
  struct EndsFrame {
    render::ImGuiLayer& layer;
    ~EndsFrame() { layer.EndFrame(); }
  } endsFrame{*overlay_};
  panelArea_ = render::DrawCheatPanel({size, overlay_->pixelsPerWindowUnit()});
}

void GameWindow::SyncScreen() {
  if (!engine_) return;
  Input& input = engine_->input();
  input.screenSize = window_->drawableSize();
  input.dpi = window_->dpi();
  input.handheld = render::Window::Handheld();
}

// The picture is drawn at the size the UI was laid out for (SyncScreen), so
// drawing and the hit test agree even when the window changed size in a
// scripted run, which keeps its first size.
//
// A scene that asked for its successor this frame is not shown: the loader's
// one frame would flash an empty picture before the garage, so the first
// frame the window shows is the finished garage.
void GameWindow::Draw() {
  if (engine_->HasScene() && engine_->SceneSwitchPending()) {
    sceneAudio_->Update(engine_->scene(), engine_->audioPaused);
    if (!options_.acceptInput) PollEvents();
    return;
  }
  if (engine_->HasScene())
    renderer_->Draw(engine_->scene(), engine_->input().screenSize, engine_->time().unscaledDeltaTime);
  DrawOverlay(engine_->input().screenSize, options_.acceptInput, engine_->time().unscaledDeltaTime);
  window_->Swap();
  ++framesShown_;
  // The frame's sounds go to the mixer once its picture is out: a scene's
  // first ambience is synthesized on first use (about 10 ms for the
  // garage's loop), which would otherwise hold up the first frame.
  if (engine_->HasScene()) sceneAudio_->Update(engine_->scene(), engine_->audioPaused);
  const auto end = std::chrono::steady_clock::now();
  if (lastFrameEnd_ && onFrameTime)
    onFrameTime(std::chrono::duration<double, std::milli>(end - *lastFrameEnd_).count());
  lastFrameEnd_ = end;
  if (pendingAudio_.valid() && pendingAudio_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    AdoptAudioOutput();
  // A script drives the frames: keep the window answering the desktop meanwhile.
  if (!options_.acceptInput) PollEvents();
}

void GameWindow::AdoptAudioOutput() {
  if (!pendingAudio_.valid()) return;
  try {
    audioOutput_ = pendingAudio_.get();
  } catch (const std::exception& error) {
    noSound_ = error.what();
  }
  if (!audioOutput_) log::Warning("Sound is off: {}", noSound_);
}

void GameWindow::SaveScreenshot(const std::filesystem::path& file) {
  const Vector2 size = engine_ ? engine_->input().screenSize : window_->drawableSize();
  if (engine_ && engine_->HasScene()) renderer_->Draw(engine_->scene(), size, 0.0f);
  // A picture of the moment: the overlay is drawn but takes no input in it.
  DrawOverlay(size, false, 0.0f);
  render::WritePng(file, int(size.x), int(size.y),
                   render::FrameRenderer::ReadPixels(int(size.x), int(size.y)));
}

}  // namespace redline::app
