#pragma once
// Where the project's sources are: tests read the shipped resources and their own data
// files there. The folder is compiled into one small source of the build, so that every
// other test source is the same in any clone and a compiler cache can share it.

#include <filesystem>

std::filesystem::path source_tree();
