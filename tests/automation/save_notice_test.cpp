// The notice that progress is not being saved: hidden while saves work,
// shown with the reason in the frame a save fails, in every scene loaded.
#include "app/save_notice.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/automation/standard_commands.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "tests/support/temp_store.h"

namespace redline::app {
namespace {

// Follows a failed write from the store to the notice on screen. The Record policy keeps the
// failure in the store for the notice to read, and the sceneLoaded hook has to be added before the
// first LoadScene for that scene to get its notice.
TEST(SaveNotice, ShowsTheReasonOnceASaveFailedInEveryScene) {
  testing::TempStore save;
  PreferenceStore& store = save.store();
  store.SetWriteFailurePolicy(WriteFailurePolicy::Record);
  Engine engine(EngineConfig{true, 1});
  engine.sceneLoaded.push_back([&store](Scene& scene) { BuildSaveNotice(scene, store); });
  engine.LoadScene("First", [](Scene&) {});
  engine.Frame(1.0f / 60.0f);
  GameObject* notice = &FindNamedObject(engine, "SaveNotice");
  EXPECT_FALSE(notice->activeInHierarchy());

  // From here SQLite refuses writes on this connection and calls the database readonly, the word
  // looked for in the notice below.
  ASSERT_EQ(sqlite3_exec(store.Connection(), "PRAGMA query_only = ON", nullptr, nullptr, nullptr), SQLITE_OK);
  store.SetInt("MONEY", 1);
  engine.Frame(1.0f / 60.0f);
  EXPECT_TRUE(notice->activeInHierarchy());
  const Text* text = FindNamedObject(engine, "SaveNoticeText").GetComponent<Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, SaveNoticeText(store.writeFailure()->reason()));
  EXPECT_NE(text->text.find("readonly"), std::string::npos) << text->text;

  // The failure lives in the store, not in the scene, so the new notice shows without another
  // failed write. It is looked up again because the earlier pointer belongs to the first scene.
  engine.LoadScene("Second", [](Scene&) {});
  engine.Frame(1.0f / 60.0f);
  ASSERT_EQ(engine.scene().name(), "Second");
  EXPECT_TRUE(FindNamedObject(engine, "SaveNotice").activeInHierarchy()) << "one notice per scene";
}

}  // namespace
}  // namespace redline::app
