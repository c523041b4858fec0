#include "render/platform/gl_driver_preload.h"

#include <dlfcn.h>
#include <unistd.h>

namespace redline::render {

const char* GlDriverPreload::DriverFile() {
#ifdef REDLINE_MESA_DRIVER_FILE
  return REDLINE_MESA_DRIVER_FILE;
#else
  return nullptr;
#endif
}

GlDriverPreload GlDriverPreload::Start() {
  GlDriverPreload preload;
  const char* file = DriverFile();
  if (file == nullptr || access(file, R_OK) != 0) return preload;
  // A failed load is only a load not saved: SDL reports any real problem.
  preload.thread_ = std::thread([file] { dlopen(file, RTLD_NOW | RTLD_LOCAL); });
  return preload;
}

}  // namespace redline::render
