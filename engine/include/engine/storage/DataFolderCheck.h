// DataFolderCheck: whether a folder can keep the game's data, asked once at start so that
// a folder that cannot is said in one line before any progress is made.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Makes `folder` when it is missing, then writes, syncs and removes a small file in it.
// Empty when that worked; otherwise what failed ("cannot make the data folder X: ...").
std::string CheckDataFolder(const std::filesystem::path& folder);

}  // namespace engine
