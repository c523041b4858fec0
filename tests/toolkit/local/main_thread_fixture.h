#pragma once
// A manual toolkit clock and an empty main-thread queue for each test, so
// work left by one test never runs in another.
#include <gtest/gtest.h>

#include <chrono>

#include "toolkit/host/standalone_host.h"
#include "toolkit/services/toolkit_clock.h"

namespace redline::toolkit::local::testing {

inline void DrainAll() {
  while (StandaloneHost::Default().Drain() > 0) {
  }
}

class MainThreadFixture : public ::testing::Test {
 protected:
  MainThreadFixture() { DrainAll(); }
  ~MainThreadFixture() override { DrainAll(); }

  // Runs the main-thread work posted so far, as the start of a frame does.
  int Drain() { return StandaloneHost::Default().Drain(); }

  ManualToolkitClock clock;
};

}  // namespace redline::toolkit::local::testing
