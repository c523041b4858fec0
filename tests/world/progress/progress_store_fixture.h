#pragma once
// A fresh save file in its own temporary directory, installed as the
// process-wide store, with the built-in settings and no event listeners.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/preference_store.h"
#include "game/world/global_manager.h"
#include "tests/support/temp_store.h"

namespace redline::progress_test {

class ProgressStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    save_ = std::make_unique<testing::TempStore>();
    GlobalManager::SetGameSettings(GameSettings{});
    GlobalManager::ResetEvents();
  }

  void TearDown() override {
    save_.reset();
    GlobalManager::ResetEvents();
  }

  PreferenceStore& Store() { return save_->store(); }
  const std::filesystem::path& Dir() const { return save_->dir().path(); }

 private:
  std::unique_ptr<testing::TempStore> save_;
};

}  // namespace redline::progress_test
