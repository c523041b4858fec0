#pragma once
// Screenshots as PNG files.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace redline::render {

// Writes RGBA8 pixels given bottom row first (as glReadPixels returns them)
// as a PNG, top row first. Throws RenderError naming the file on failure.
void WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgba);

}  // namespace redline::render
