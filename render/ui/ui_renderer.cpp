#include "render/ui/ui_renderer.h"

#include <cmath>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/externally_drawn.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "render/ui/ui_shader_source.h"
#include "render/ui/ui_sprite_shapes.h"
#include "render/ui/ui_vertex_layout.h"

namespace redline::render {
namespace {

// The reference height world texts are sized against: a fontSize is that
// many pixels per line on a 1920-pixel-high screen.
constexpr float kWorldTextReferenceHeight = 1920.0f;
// An input field without a Text of its own shows its text this dark, at this
// share of its height per line, inset from the left by a quarter line.
constexpr Color kInputFieldTextColor{0.1f, 0.1f, 0.1f, 1.0f};
constexpr float kInputFieldLineShare = 0.6f;
// Pressed graphics darken, disabled ones turn grey and half transparent.
constexpr float kPressedShade = 0.8f;
constexpr float kDisabledGreyMix = 0.7f;
constexpr float kDisabledAlpha = 0.5f;
// A radial amount at or above 1 tells the shader to show the whole sprite.
constexpr float kNoRadialFill = 2.0f;

bool Finite(Vector2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}
// The turn about the screen's axis (z) of a rotation, counter-clockwise.
float TurnRadians(const Quaternion& q) {
  return std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
}

bool Usable(const UiPlacement& placement) {
  return Finite(placement.origin) && Finite(placement.scale) && Finite(placement.local.min) &&
         Finite(placement.local.max);
}

float OwnGroupAlpha(const GameObject& object) {
  float alpha = 1.0f;
  for (const auto& component : object.components())
    if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get())) alpha *= group->alpha;
  return alpha;
}

// The pressed / disabled look of a selectable's target graphic.
Color SelectableLook(const GameObject& object, Color color) {
  const auto* selectable = object.GetComponent<Selectable>();
  if (!selectable || !selectable->enabled()) return color;
  if (!selectable->IsInteractable()) {
    const float grey = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
    return {glm::mix(Vector3(color), Vector3(grey), kDisabledGreyMix), color.a * kDisabledAlpha};
  }
  if (selectable->isPressed()) return {Vector3(color) * kPressedShade, color.a};
  return color;
}

// The point of `rect` a text anchor names.
Vector2 AnchorPoint(const Rect& rect, TextAnchor anchor) {
  const int column = int(anchor) % 3, row = int(anchor) / 3;
  const float x = column == 0 ? rect.min.x : column == 1 ? rect.center().x : rect.max.x;
  const float y = row == 0 ? rect.max.y : row == 1 ? rect.center().y : rect.min.y;
  return {x, y};
}

}  // namespace

UiRenderer::UiRenderer(const FontAtlas& font, UiSpriteBake sprites)
    : font_(&font),
      fontTexture_(font),
      sprites_(std::move(sprites)),
      program_("ui", kUiVertexShader, kUiFragmentShader),
      vertexArray_(MakeVertexArray()),
      vertexBuffer_(MakeBuffer()),
      indexBuffer_(MakeBuffer()) {
  glBindVertexArray(vertexArray_.id());
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.id());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.id());
  SetUiVertexAttributes();
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

  program_.Use();
  program_.Set("uFont", 0);
  program_.Set("uSprites", 1);
  glUseProgram(0);
}

void UiRenderer::Draw(const Scene& scene, Vector2 viewport, const CameraView& camera) {
  ++frame_;
  batch_.Clear();
  canvases_.clear();
  worldTexts_.clear();
  if (!(viewport.x >= 1.0f && viewport.y >= 1.0f)) return;

  for (const auto& root : scene.roots()) Collect(*root);
  // Few canvases: an insertion sort keeps equal orders in hierarchy order
  // without the scratch buffer std::stable_sort allocates.
  for (std::size_t i = 1; i < canvases_.size(); ++i)
    for (std::size_t j = i; j > 0 && canvases_[j - 1].sortingOrder > canvases_[j].sortingOrder; --j)
      std::swap(canvases_[j - 1], canvases_[j]);

  // World texts belong to the 3D scene, so the screen UI covers them.
  for (const Text* text : worldTexts_) DrawWorldText(*text, viewport, camera);
  for (const CanvasEntry& entry : canvases_) DrawCanvas(*entry.canvas);

  Submit(viewport);

  // Layouts of texts not drawn for a while are dropped, so the cache follows the scene.
  if (frame_ % 120 == 0)
    std::erase_if(layouts_, [this](const auto& entry) { return entry.second.lastUsed + 120 < frame_; });
}

void UiRenderer::Collect(const GameObject& object) {
  if (!object.activeSelf()) return;
  if (const auto* canvas = object.GetComponent<Canvas>()) {
    // The first canvas down a branch is its root; everything below is its UI.
    canvases_.push_back({canvas, canvas->sortingOrder});
    return;
  }
  for (const auto& component : object.components())
    if (const auto* text = dynamic_cast<const Text*>(component.get()); text && text->enabled())
      worldTexts_.push_back(text);
  for (const auto& child : object.children()) Collect(*child);
}

void UiRenderer::DrawCanvas(const Canvas& canvas) {
  const GameObject& object = canvas.gameObject();
  const float alphaAbove = object.parent() ? GroupAlpha(*object.parent()) : 1.0f;
  const UiPlacement placement = PlaceRootCanvas(canvas);
  if (!Usable(placement)) return;
  DrawObject(object, placement, alphaAbove, std::nullopt, UiSpin{});
}

void UiRenderer::DrawObject(const GameObject& object, const UiPlacement& placement, float alpha,
                            const std::optional<Rect>& clip, const UiSpin& spinAbove) {
  alpha *= OwnGroupAlpha(object);
  if (!(alpha > 0.0f) || !Usable(placement)) return;
  if (object.GetComponent<ExternallyDrawn>()) return;
  // A UI object turns about its pivot by its transform's z rotation (the
  // RPM needle); the turn carries to its children.
  const UiSpin spin = spinAbove.ThenTurnedAbout(placement.ToScreen(Vector2(0.0f)),
                                                TurnRadians(object.transform().localRotation));
  batch_.SetSpin(spin);

  std::optional<Rect> ownClip = clip;
  if (const auto* mask = object.GetComponent<RectMask2D>()) {
    const Rect maskRect = mask->ClipRect(placement);
    ownClip = clip ? clip->Intersect(maskRect) : maskRect;
  }
  if (ownClip) {
    const ScissorBox box = ScissorBox::Of(*ownClip);
    if (box.empty()) return;
    batch_.SetScissor(box);
  } else {
    batch_.SetScissor(std::nullopt);
  }

  const auto* inputField = object.GetComponent<InputField>();
  bool inputFieldShown = false;
  for (const auto& component : object.components()) {
    if (const auto* image = dynamic_cast<const Image*>(component.get())) {
      if (image->enabled()) DrawImage(*image, placement, alpha);
    } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
      if (!text->enabled()) continue;
      // A Text on an input field shows the field's text, or its own as the
      // placeholder while the field is empty.
      const bool showsField = inputField && !inputField->text().empty();
      inputFieldShown = inputFieldShown || inputField;
      DrawTextInRect(text, showsField ? inputField->text() : text->text, text->alignment,
                     float(text->fontSize), {Vector3(text->color), text->color.a * alpha}, placement);
    }
  }
  if (inputField && !inputFieldShown && inputField->enabled() && !inputField->text().empty()) {
    const float lineHeight = placement.local.height() * kInputFieldLineShare;
    UiPlacement inset = placement;
    inset.local.min.x += lineHeight * 0.25f;
    DrawTextInRect(inputField, inputField->text(), TextAnchor::MiddleLeft, lineHeight,
                   {Vector3(kInputFieldTextColor), kInputFieldTextColor.a * alpha}, inset);
  }

  for (const auto& child : object.children()) {
    if (!child->activeSelf()) continue;
    DrawObject(*child, PlaceChild(placement, *child), alpha, ownClip, spin);
  }
}

void UiRenderer::DrawImage(const Image& image, const UiPlacement& placement, float alpha) {
  Color color = SelectableLook(image.gameObject(), image.color);
  color.a *= alpha;
  if (!(color.a > 0.0f)) return;
  const Rect pixels = placement.ScreenRect();
  const Vector2 size = pixels.size();
  if (!(size.x > 0.0f && size.y > 0.0f)) return;

  Vector4 params{float(ShapeForSprite(image.sprite.name)), kNoRadialFill, 0.0f, 1.0f};
  Rect part = pixels;
  Rect uv{Vector2(0.0f), Vector2(1.0f)};
  if (image.type == Image::Type::Filled) {
    if (image.fillMethod == Image::FillMethod::Radial360) {
      if (!(image.fillAmount() > 0.0f)) return;
      if (image.fillAmount() < 1.0f)
        params = {params.x, image.fillAmount(), RadialOriginAngle(image.fillOrigin),
                  image.fillClockwise ? 1.0f : -1.0f};
    } else {
      const auto filled = LinearFill(pixels, image.fillMethod, image.fillOrigin, image.fillAmount());
      if (!filled) return;
      part = filled->pixels;
      uv = filled->uv;
    }
  }
  batch_.AddQuad(part, uv, color, size, params);
}

void UiRenderer::DrawTextInRect(const void* key, const std::string& text, TextAnchor alignment,
                                float fontSize, Color color, const UiPlacement& placement) {
  if (text.empty() || !(fontSize > 0.0f) || !(color.a > 0.0f)) return;
  const TextLayout& layout = LayoutFor(key, text, alignment);
  AddText(layout, AnchorPoint(placement.ScreenRect(), alignment), fontSize * placement.scale, color);
}

void UiRenderer::DrawWorldText(const Text& text, Vector2 viewport, const CameraView& camera) {
  if (text.text.empty() || !(text.fontSize > 0)) return;
  const GameObject& object = text.gameObject();
  const Color color{Vector3(text.color), text.color.a * GroupAlpha(object)};
  if (!(color.a > 0.0f)) return;
  const std::optional<Vector2> at = camera.WorldToScreen(object.transform().position(), viewport);
  if (!at || !Finite(*at)) return;
  batch_.SetScissor(std::nullopt);
  batch_.SetSpin(UiSpin{});
  const TextLayout& layout = LayoutFor(&text, text.text, TextAnchor::MiddleCenter);
  AddText(layout, *at, Vector2(float(text.fontSize) * viewport.y / kWorldTextReferenceHeight), color);
}

void UiRenderer::AddText(const TextLayout& layout, Vector2 anchorPixel, Vector2 pixelsPerLine, Color color) {
  const Vector4 params{float(UiShape::kText), kNoRadialFill, 0.0f, 1.0f};
  for (const GlyphQuad& glyph : layout.quads) {
    const Rect pixels{anchorPixel + glyph.min * pixelsPerLine, anchorPixel + glyph.max * pixelsPerLine};
    batch_.AddQuad(pixels, Rect{glyph.uvMin, glyph.uvMax}, color, pixels.size(), params);
  }
}

const TextLayout& UiRenderer::LayoutFor(const void* key, const std::string& text, TextAnchor anchor) {
  CachedLayout& cached = layouts_[key];
  // Keyed by the owner but checked by content, so an owner whose text
  // changed, or a new owner at a freed address, never gets a stale layout.
  if (cached.lastUsed == 0 || cached.anchor != anchor || cached.text != text) {
    cached.text = text;
    cached.anchor = anchor;
    cached.layout = font_->Layout(text, anchor);
  }
  cached.lastUsed = frame_;
  return cached.layout;
}

void UiRenderer::Submit(Vector2 viewport) {
  const GLsizei width = GLsizei(viewport.x), height = GLsizei(viewport.y);
  glViewport(0, 0, width, height);
  const std::size_t quads = batch_.quadCount();
  if (quads == 0) {
    LeaveState();
    return;
  }

  glBindVertexArray(vertexArray_.id());
  if (quads > indexCapacity_) {
    indexCapacity_ = std::max<std::size_t>(quads, indexCapacity_ * 2);
    std::vector<GLuint> indices(indexCapacity_ * 6);
    for (std::size_t q = 0; q < indexCapacity_; ++q) {
      const GLuint first = GLuint(q * 4);
      const GLuint corners[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
      std::copy(corners, corners + 6, indices.begin() + std::ptrdiff_t(q * 6));
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);
  }
  const std::vector<UiVertex>& vertices = batch_.vertices();
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.id());
  vertexCapacity_ = std::max(vertexCapacity_, vertices.size());
  // A fresh store each frame, so the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCapacity_ * sizeof(UiVertex)), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices.size() * sizeof(UiVertex)), vertices.data());

  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  program_.Set("uViewport", viewport);
  fontTexture_.Bind(0);
  sprites_.Bind(1);

  for (const UiDrawRange& range : batch_.ranges()) {
    if (range.scissor) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(range.scissor->x, range.scissor->y, range.scissor->width, range.scissor->height);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glDrawElements(GL_TRIANGLES, GLsizei(range.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(range.firstQuad * 6 * sizeof(GLuint)));
  }

  LeaveState();
}

void UiRenderer::LeaveState() {
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace redline::render
