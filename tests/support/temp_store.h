#pragma once
// A fresh save file in its own temporary directory, installed as the
// process-wide store for as long as this object lives.
#include <memory>

#include "engine/store/preference_store.h"
#include "tests/support/temp_dir.h"

namespace redline::testing {

class TempStore {
 public:
  TempStore() : dir_("redline-save"), store_(PreferenceStore::Open(dir_.File("save.db"))) {
    PreferenceStore::Install(store_.get());
  }
  ~TempStore() { PreferenceStore::Install(nullptr); }
  TempStore(const TempStore&) = delete;
  TempStore& operator=(const TempStore&) = delete;

  PreferenceStore& store() { return *store_; }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  std::unique_ptr<PreferenceStore> store_;
};

}  // namespace redline::testing
