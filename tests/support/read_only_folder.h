#pragma once
// A read-only folder for the length of a scope: its write bits go, so an ordinary user's
// saves into it are refused by the system. Root creates files there all the same, so when
// the suite runs as root the file layer is told to refuse saves into the folder instead,
// and the same test holds for both.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "platform/files.h"

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    namespace fs = std::filesystem;
    fs::permissions(folder_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    if (geteuid() == 0) {
      wfile::set_save_refusal([folder = folder_](const std::string& asked) {
        std::error_code ec;
        return fs::equivalent(asked, folder, ec);
      });
    }
  }
  ~ReadOnlyFolder() {
    wfile::set_save_refusal({});
    std::error_code ec;
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_write, std::filesystem::perm_options::add,
                                 ec);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  std::filesystem::path folder_;
};
