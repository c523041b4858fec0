// The GL driver's early load: on a system with Mesa's driver library where
// the build expects it, the load has mapped it once it finishes, so SDL's own
// load of it later finds it there. A wrong path would switch the load off
// without a word; on Debian, where CI runs, the file is there.
#include "render/platform/gl_driver_preload.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace redline::render {
namespace {

TEST(GlDriverPreload, MapsMesasDriverWhereTheSystemHasIt) {
  const char* file = GlDriverPreload::DriverFile();
  if (file == nullptr) GTEST_SKIP() << "this build knows no Mesa driver path";
  GlDriverPreload preload = GlDriverPreload::Start();
  if (access(file, R_OK) != 0) {
    EXPECT_FALSE(preload.started());
    GTEST_SKIP() << file << " is not installed here";
  }
  EXPECT_TRUE(preload.started());
  preload.Finish();
  EXPECT_NE(dlopen(file, RTLD_NOW | RTLD_NOLOAD), nullptr) << file << " was not mapped: " << dlerror();
}

}  // namespace
}  // namespace redline::render
