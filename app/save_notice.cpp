/*
 * Shows or hides a warning strip by polling the store's write failure. BuildSaveNotice creates the
 * strip hidden, attaches the presenter and refreshes once, so a failure that already exists shows
 * at once. After that each Refresh compares the failure with the strip's active state and acts
 * only when the two disagree.
 */
#include "app/save_notice.h"

#include <utility>

#include "engine/scene/scene.h"
#include "engine/store/preference_store.h"
#include "engine/ui/ui_builder.h"

namespace redline::app {
namespace {

// Laid out on the game's 1080x1920 reference canvas: a strip at the top edge.
constexpr float kStripHeight = 150.0f;
constexpr int kFontSize = 40;
constexpr float kTextInset = 20.0f;  // from either side of the strip
constexpr Color kStripColor{0.7f, 0.05f, 0.05f, 0.92f};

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
    // Written only on the change from hidden to shown, so the text is not rebuilt on every frame
    // of a lasting failure.
    if (Text* text = text_.get()) text->text = SaveNoticeText(failure->reason());
    notice->SetActive(true);
  } else if (!failure && notice->activeSelf()) {
    notice->SetActive(false);
  }
}

SaveNoticePresenter& BuildSaveNotice(Scene& scene, const PreferenceStore& store) {
  GameObject& root = ui::AddCanvas(scene, "SaveNoticeCanvas", {.sortingOrder = kSaveNoticeSortingOrder});
  // The game under the strip keeps its buttons: nothing here catches the pointer.
  GameObject& notice =
      ui::AddPicture(root, "SaveNotice", {.anchorMin = ui::kTopLeft, .anchorMax = ui::kTopRight, .pivot = ui::kTop,
                                          .size = {0.0f, kStripHeight}},
                     "", kStripColor)
          .gameObject();
  ui::Place inset = ui::Filling();
  // The size is relative to the filled parent: -2 * 20 = -40 across takes 20 off each side.
  inset.size = {-2.0f * kTextInset, 0.0f};
  Text& text = ui::AddLabel(notice, "SaveNoticeText", inset, "", {.fontSize = kFontSize});
  notice.SetActive(false);

  // The presenter sits on the canvas, not on the notice, so hiding the notice does not deactivate
  // the presenter's own object.
  auto& presenter = root.AddComponent<SaveNoticePresenter>(store, notice.ref(), text.ref());
  presenter.Refresh();
  return presenter;
}

}  // namespace redline::app
