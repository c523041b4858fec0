#pragma once
// The notice that progress is not being saved: once a write to the save file
// has failed (a full disk, a lost or read-only file), a red strip across the
// top of every scene says so, with the reason, for as long as the game runs.
// It is an ordinary UI object under its own canvas, drawn above everything
// and catching no pointer, named for scripts: "SaveNoticeCanvas",
// "SaveNotice", "SaveNoticeText".
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

namespace redline {
class PreferenceStore;
class Scene;
}  // namespace redline

namespace redline::app {

// Above the advert overlay (1000): the player must see it even during an advert.
inline constexpr int kSaveNoticeSortingOrder = 1100;

class SaveNoticePresenter : public BehaviourOf<SaveNoticePresenter> {
 public:
  // `store` must outlive the scene (the application's does).
  SaveNoticePresenter(const PreferenceStore& store, Ref<GameObject> notice, Ref<Text> text);

  // After the game's own LateUpdate saves, so a failed save shows the same frame.
  void LateUpdate() override { Refresh(); }
  void Refresh();

 private:
  const PreferenceStore* store_;
  Ref<GameObject> notice_;
  Ref<Text> text_;
};

// Adds "SaveNoticeCanvas" with the presenter to `scene`, the notice hidden
// until the store reports a failed write.
SaveNoticePresenter& BuildSaveNotice(Scene& scene, const PreferenceStore& store);

// The notice's words for a failure reason.
std::string SaveNoticeText(const std::string& reason);

}  // namespace redline::app
