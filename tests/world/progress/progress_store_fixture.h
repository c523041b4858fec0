#pragma once
// A fresh save file in its own temporary directory, installed as the
// process-wide store, with the built-in settings and no event listeners.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/preference_store.h"
#include "game/world/global_manager.h"

namespace redline::progress_test {

class ProgressStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "redline-progress-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot create a temporary directory";
    dir_ = pattern;
    store_ = PreferenceStore::Open(dir_ / "save.db");
    PreferenceStore::Install(store_.get());
    GlobalManager::SetGameSettings(GameSettings{});
    GlobalManager::ResetEvents();
  }

  void TearDown() override {
    PreferenceStore::Install(nullptr);
    store_.reset();
    GlobalManager::ResetEvents();
    std::filesystem::remove_all(dir_);
  }

  PreferenceStore& Store() { return *store_; }
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<PreferenceStore> store_;
};

}  // namespace redline::progress_test
