#pragma once
// Whole files in and out. Readers take a file's bytes into memory and walk them with a
// bounded cursor; writers build the whole file in memory and save it in one go.

#include <cstddef>
#include <optional>
#include <string>

#include "platform/wfilepath.h"

// The file's first `limit` bytes (all of a shorter file), or nothing when it cannot be
// opened and read.
std::optional<std::string> read_file_head(const WFilePath& path, std::size_t limit);

// Writes the bytes to a temporary file beside the target, which replaces the target only
// when every byte was written and flushed to the disk: a failed save never damages or
// shortens the file that was there. The saved file keeps the old one's permissions, a
// symbolic link is saved through to its target, and a read-only target is refused. False
// when the save failed. (wfile::save_safely; every file the program writes goes this way.)
bool save_file_safely(const WFilePath& target, const std::string& bytes);
