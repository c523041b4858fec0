#pragma once
// Maps the system's Mesa GL driver into the process on a thread of its own.
//
// SDL loads the GL driver while it creates the window, on the main thread:
// Mesa's driver library, with LLVM behind it, takes 17-24 ms to map and
// relocate here. Loaded beside SDL's video start instead, that time comes
// off the way to the first frame; when SDL asks for the same file later the
// dynamic loader hands back the copy already mapped (Debian's Mesa drivers
// are one library under many names, so this holds for hardware drivers as
// for the software one). Where no such file exists nothing is started. The
// library stays loaded for the process's life, as the driver would.
#include <thread>

namespace redline::render {

class GlDriverPreload {
 public:
  // Starts the load, or nothing where the driver file is absent.
  static GlDriverPreload Start();
  // The file loaded, or nullptr where the build knows of none.
  static const char* DriverFile();
  GlDriverPreload() = default;
  GlDriverPreload(GlDriverPreload&&) = default;
  GlDriverPreload& operator=(GlDriverPreload&&) = delete;
  ~GlDriverPreload() { Finish(); }

  // Waits for the load to end (it has long ended once a context exists).
  void Finish() {
    if (thread_.joinable()) thread_.join();
  }

  bool started() const { return thread_.joinable(); }

 private:
  std::thread thread_;
};

}  // namespace redline::render
