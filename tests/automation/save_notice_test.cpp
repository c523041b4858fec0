// The notice that progress is not being saved: hidden while saves work,
// shown with the reason in the frame a save fails, in every scene loaded.
#include "app/save_notice.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "tests/support/temp_store.h"

namespace redline::app {
namespace {

GameObject* Find(Scene& scene, const std::string& name) {
  std::function<GameObject*(GameObject&)> visit = [&](GameObject& object) -> GameObject* {
    if (object.name() == name) return &object;
    for (const auto& child : object.children())
      if (GameObject* found = visit(*child)) return found;
    return nullptr;
  };
  for (const auto& root : scene.roots())
    if (GameObject* found = visit(*root)) return found;
  return nullptr;
}

TEST(SaveNotice, ShowsTheReasonOnceASaveFailedInEveryScene) {
  testing::TempStore save;
  PreferenceStore& store = save.store();
  store.SetWriteFailurePolicy(WriteFailurePolicy::Record);
  Engine engine(EngineConfig{true, 1});
  engine.sceneLoaded.push_back([&store](Scene& scene) { BuildSaveNotice(scene, store); });
  engine.LoadScene("First", [](Scene&) {});
  engine.Frame(1.0f / 60.0f);
  GameObject* notice = Find(engine.scene(), "SaveNotice");
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->activeInHierarchy());

  ASSERT_EQ(sqlite3_exec(store.Connection(), "PRAGMA query_only = ON", nullptr, nullptr, nullptr), SQLITE_OK);
  store.SetInt("MONEY", 1);
  engine.Frame(1.0f / 60.0f);
  EXPECT_TRUE(notice->activeInHierarchy());
  const Text* text = Find(engine.scene(), "SaveNoticeText")->GetComponent<Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, SaveNoticeText(store.writeFailure()->reason()));
  EXPECT_NE(text->text.find("readonly"), std::string::npos) << text->text;

  engine.LoadScene("Second", [](Scene&) {});
  engine.Frame(1.0f / 60.0f);
  ASSERT_EQ(engine.scene().name(), "Second");
  GameObject* again = Find(engine.scene(), "SaveNotice");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->activeInHierarchy());
}

}  // namespace
}  // namespace redline::app
