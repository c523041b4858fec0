// The local install-attribution service.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/toolkit_log.h"
#include "toolkit/services/local/event_log.h"
#include "toolkit/services/local/local_attribution.h"

namespace redline::toolkit::local::testing {
namespace {

using ::testing::ElementsAre;

TEST(LocalAttributionTest, RecordsTheDevKeysPresenceButNeverItsValue) {
  EventLog events;
  LocalAttribution attribution(events);
  log::Capture capture;
  attribution.InitSdk("dev-key-secret", "");
  attribution.StartSdk();
  attribution.SetIsDebug(true);
  EXPECT_TRUE(attribution.HasDevKey());
  EXPECT_TRUE(attribution.IsStarted());
  EXPECT_TRUE(attribution.IsDebug());
  // The event line says only that a key was given, while the empty app id shows as nothing after
  // the sign.
  EXPECT_THAT(events.Lines(), ElementsAre("attribution init dev_key=given app_id=", "attribution start"));
  // The event lines are compared exactly above; this covers the other place the key could appear,
  // the toolkit log.
  EXPECT_FALSE(capture.Contains("dev-key-secret"));
}

TEST(LocalAttributionTest, EventsWaitForTheStartAndKeepTheirValues) {
  EventLog events;
  LocalAttribution attribution(events);
  log::Capture capture;
  // Sent before the start, so it is held and not dropped. It appears in the final list after the
  // start line and ahead of "shop".
  attribution.SendEvent("level_win", {{"level", "3"}, {"bike", "2"}});
  attribution.StartSdk();
  EXPECT_FALSE(attribution.IsStarted()) << "started without being initialised";
  // The early start is refused with one error, and the held event survives the refusal.
  EXPECT_EQ(capture.CountAt(log::Level::Error), 1);

  attribution.InitSdk("key", "app");
  attribution.StartSdk();
  attribution.SendEvent("shop", {});
  // Values are written in key order: level was given first, yet bike=2 comes before level=3.
  EXPECT_THAT(events.Lines(),
              ElementsAre("attribution init dev_key=given app_id=app", "attribution start",
                          "attribution event level_win bike=2 level=3", "attribution event shop"));
}

}  // namespace
}  // namespace redline::toolkit::local::testing
