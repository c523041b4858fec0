#include "app/save_notice.h"

#include <utility>

#include "engine/scene/scene.h"
#include "engine/store/preference_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace redline::app {
namespace {

// Laid out on the game's 1080x1920 reference canvas: a strip at the top edge.
constexpr float kStripHeight = 150.0f;
constexpr int kFontSize = 40;
constexpr Color kStripColor{0.7f, 0.05f, 0.05f, 0.92f};

RectTransform& Rect(GameObject& object) {
  return object.AddComponent<RectTransform>();
}

}  // namespace

std::string SaveNoticeText(const std::string& reason) {
  return "PROGRESS IS NOT BEING SAVED\n" + reason;
}

SaveNoticePresenter::SaveNoticePresenter(const PreferenceStore& store, Ref<GameObject> notice, Ref<Text> text)
    : store_(&store), notice_(std::move(notice)), text_(std::move(text)) {}

void SaveNoticePresenter::Refresh() {
  GameObject* notice = notice_.get();
  if (notice == nullptr) return;
  const auto& failure = store_->writeFailure();
  if (failure && !notice->activeSelf()) {
    if (Text* text = text_.get()) text->text = SaveNoticeText(failure->reason());
    notice->SetActive(true);
  } else if (!failure && notice->activeSelf()) {
    notice->SetActive(false);
  }
}

SaveNoticePresenter& BuildSaveNotice(Scene& scene, const PreferenceStore& store) {
  GameObject& root = scene.CreateObject("SaveNoticeCanvas");
  Rect(root);
  root.AddComponent<Canvas>().sortingOrder = kSaveNoticeSortingOrder;
  auto& scaler = root.AddComponent<CanvasScaler>();
  scaler.referenceResolution = {1080.0f, 1920.0f};
  scaler.matchWidthOrHeight = 0.5f;

  GameObject& notice = root.CreateChild("SaveNotice");
  RectTransform& strip = Rect(notice);
  strip.anchorMin = {0.0f, 1.0f};
  strip.anchorMax = {1.0f, 1.0f};
  strip.pivot = {0.5f, 1.0f};
  strip.sizeDelta = {0.0f, kStripHeight};
  Image& background = notice.AddComponent<Image>();
  background.color = kStripColor;
  background.raycastTarget = false;  // the game under it keeps its buttons

  GameObject& label = notice.CreateChild("SaveNoticeText");
  RectTransform& fill = Rect(label);
  fill.anchorMin = {0.0f, 0.0f};
  fill.anchorMax = {1.0f, 1.0f};
  fill.sizeDelta = {-40.0f, 0.0f};
  Text& text = label.AddComponent<Text>();
  text.fontSize = kFontSize;
  text.alignment = TextAnchor::MiddleCenter;
  text.color = kWhite;
  text.raycastTarget = false;
  notice.SetActive(false);

  auto& presenter = root.AddComponent<SaveNoticePresenter>(store, notice.ref(), text.ref());
  presenter.Refresh();
  return presenter;
}

}  // namespace redline::app
