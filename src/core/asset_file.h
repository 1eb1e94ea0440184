// Reading the game's own files (scenes, art, sounds, roster, settings) through SDL, which also
// reaches files packed inside an Android app, where the C++ streams see nothing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace meme {

// The whole file, or nothing when it cannot be read.
[[nodiscard]] std::optional<std::string> ReadAssetFile(const std::filesystem::path& file);

}  // namespace meme
