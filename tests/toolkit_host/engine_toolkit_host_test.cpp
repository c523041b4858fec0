/*
 * Checks how EngineToolkitHost joins the toolkit to the engine: posted work runs in the engine's
 * main-thread queue, log lines go to the engine log, and counters and the event log go to the
 * save. The host is shared by the whole process, so the tests use it through ToolkitHost::Get()
 * and change what lies around it.
 */
#include "app/toolkit_host/engine_toolkit_host.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/resources.h"
#include "host/toolkit_log.h"
#include "tests/support/temp_store.h"
#include "toolkit/host/toolkit_host.h"

namespace redline {
namespace {

TEST(EngineToolkitHostTest, IsTheToolkitsHostInEveryGameProgram) {
  EXPECT_EQ(&toolkit::ToolkitHost::Get(), &EngineToolkitHost::Instance());
}

TEST(EngineToolkitHostTest, ToolkitWorkRunsInTheEngineFramesDrain) {
  int runs = 0;
  // Posting just queues the work; the count stays 0 until the queue is drained, even when posted
  // from the main thread.
  toolkit::ToolkitHost::Get().PostToMainThread([&] { ++runs; });
  EXPECT_EQ(runs, 0);
  MainThreadQueue::Global().Drain();
  EXPECT_EQ(runs, 1);
}

TEST(EngineToolkitHostTest, ToolkitLinesReachTheEngineLogEscapedAtTheirLevel) {
  log::Capture engine;
  // The line break in the argument must arrive as a backslash and an n, so one call stays one log
  // line and its text cannot pass for a second entry.
  toolkit::log::Warning("remote id {}", "x\n[error] forged");
  ASSERT_EQ(engine.Lines().size(), 1u);
  EXPECT_EQ(engine.Lines()[0],
            std::make_pair(log::Level::Warning, std::string("remote id x\\n[error] forged")));
}

TEST(EngineToolkitHostTest, CountersAndTheEventLogLiveInTheSaveFile) {
  testing::TempStore save;
  toolkit::IToolkitHost& host = toolkit::ToolkitHost::Get();
  host.SetInt("playedTime", 42);
  EXPECT_EQ(save.store().GetInt("playedTime"), 42);
  EXPECT_EQ(host.GetInt("missing", 7), 7);
  const toolkit::EventDatabase database = host.EventLogDatabase();
  EXPECT_EQ(database.connection, save.store().Connection());
  EXPECT_EQ(database.file, save.store().file().string());
}

TEST(EngineToolkitHostTest, WithoutASaveTheEventLogStaysInMemoryAndDataFilesAreTheGamesResources) {
  // With no TempStore in this test there is no save to share, and the null connection is what
  // reports that.
  EXPECT_EQ(toolkit::ToolkitHost::Get().EventLogDatabase().connection, nullptr);
  EXPECT_EQ(toolkit::ToolkitHost::Get().ResourcePath("Resources/CorvoGames/SdkKeySettings.json"),
            resources::PathOf("Resources/CorvoGames/SdkKeySettings.json"));
}

}  // namespace
}  // namespace redline
