#include "render/imgui/imgui_layer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>

#include "engine/core/log.h"
#include "render/gl/render_error.h"
#include "render/platform/window.h"
#include "render/text/font_atlas.h"

namespace redline::render {
namespace {

// Line height of the overlay's font as a share of the drawable height:
// 20 pixels on a 540x960 screen, the same share on larger ones.
constexpr float kFontHeightPerScreenHeight = 20.0f / 960.0f;
constexpr float kMinFontPixels = 13.0f;
// The height ImGui's built-in font and its default style sizes are made for.
constexpr float kImGuiDefaultFontPixels = 13.0f;
constexpr const char* kGlslVersion = "#version 330 core";
// ImGui refuses a frame of no duration; two frames drawn back to back (a
// screenshot right after a frame) can come within the timer's resolution.
constexpr float kMinFrameSeconds = 1.0e-4f;

}  // namespace

ImGuiLayer::ImGuiLayer(const Window& window, const std::filesystem::path& fontFile) : window_(window) {
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  LoadFont(fontFile.empty() ? FontAtlas::DefaultFontPath() : fontFile, window.drawableSize(), pixelsPerWindowUnit());
  sdlBackend_ = ImGui_ImplSDL2_InitForOpenGL(window.handle(), window.glContext());
  glBackend_ = sdlBackend_ && ImGui_ImplOpenGL3_Init(kGlslVersion);
  if (!glBackend_) {
    if (sdlBackend_) ImGui_ImplSDL2_Shutdown();
    sdlBackend_ = false;
    ImGui::DestroyContext(context_);
    context_ = nullptr;
    throw RenderError("the ImGui overlay cannot start on this window's OpenGL context");
  }
}

ImGuiLayer::~ImGuiLayer() {
  if (!context_) return;
  ImGui::SetCurrentContext(context_);
  if (glBackend_) ImGui_ImplOpenGL3_Shutdown();
  if (sdlBackend_) ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(context_);
}

void ImGuiLayer::LoadFont(const std::filesystem::path& path, Vector2 drawableSize, Vector2 pixelsPerUnit) {
  ImGuiIO& io = ImGui::GetIO();
  try {
    // ImGui aborts on a file that is not a font; the game's own reader
    // checks it first and says what is wrong with it.
    fontFile_ = FontAtlas::ReadFont(path);
  } catch (const RenderError& error) {
    log::Warning("The overlay uses ImGui's built-in font: {}", error.what());
    fontFile_.clear();
    io.Fonts->AddFontDefault();
    return;
  }
  const float fontPixels = std::max(kMinFontPixels, drawableSize.y * kFontHeightPerScreenHeight);
  // Baked at the drawable's resolution for sharp glyphs, shown in window units.
  const float unitsPerPixel = pixelsPerUnit.y > 0.0f ? 1.0f / pixelsPerUnit.y : 1.0f;
  ImFontConfig config;
  config.FontDataOwnedByAtlas = false;  // fontFile_ keeps it
  io.Fonts->AddFontFromMemoryTTF(fontFile_.data(), int(fontFile_.size()), fontPixels, &config);
  io.FontGlobalScale = unitsPerPixel;
  ImGui::GetStyle().ScaleAllSizes(fontPixels * unitsPerPixel / kImGuiDefaultFontPixels);
}

bool ImGuiLayer::ProcessEvent(const SDL_Event& event) {
  ImGui::SetCurrentContext(context_);
  return ImGui_ImplSDL2_ProcessEvent(&event);
}

bool ImGuiLayer::WantsPointer() const {
  ImGui::SetCurrentContext(context_);
  return ImGui::GetIO().WantCaptureMouse;
}

bool ImGuiLayer::WantsKeyboard() const {
  ImGui::SetCurrentContext(context_);
  return ImGui::GetIO().WantCaptureKeyboard;
}

Vector2 ImGuiLayer::pixelsPerWindowUnit() const {
  const Vector2 windowSize = window_.windowSize();
  if (!(windowSize.x > 0.0f && windowSize.y > 0.0f)) return Vector2(1.0f);
  return window_.drawableSize() / windowSize;
}

void ImGuiLayer::BeginFrame(Vector2 drawableSize, bool acceptInput, std::optional<float> frameSeconds) {
  ImGui::SetCurrentContext(context_);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  if (frameSeconds && std::isfinite(*frameSeconds)) io.DeltaTime = *frameSeconds;
  io.DeltaTime = std::max(io.DeltaTime, kMinFrameSeconds);
  // The frame is drawn at the size the UI was laid out for, which a scripted
  // run keeps even when the window changes size.
  const Vector2 scale = pixelsPerWindowUnit();
  io.DisplayFramebufferScale = ImVec2(scale.x, scale.y);
  io.DisplaySize = ImVec2(drawableSize.x / scale.x, drawableSize.y / scale.y);
  if (!acceptInput) {
    io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
    std::fill(std::begin(io.MouseDown), std::end(io.MouseDown), false);
    io.MouseWheel = io.MouseWheelH = 0.0f;
    std::fill(std::begin(io.KeysDown), std::end(io.KeysDown), false);
    io.KeyCtrl = io.KeyShift = io.KeyAlt = io.KeySuper = false;
    io.InputQueueCharacters.resize(0);
  }
  ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() {
  ImGui::SetCurrentContext(context_);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace redline::render
