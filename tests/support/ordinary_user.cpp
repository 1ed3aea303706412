/*
 * Runs a test part in a forked child. Under root, the parent first gives the listed paths to the
 * ordinary user, and the child then sets its groups, group and user in that order. The child
 * reports only through its exit code: 1 when the part recorded a failure, 2 when root could not be
 * given up. The parent waits and turns that status into expectations.
 */
#include "tests/support/ordinary_user.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <system_error>

namespace {

void give_to_ordinary_user(const std::filesystem::path& path) {
  std::error_code ec;
  // lchown changes a symbolic link itself, not what it points to, and symlink_status keeps a link
  // to a folder from being walked.
  if (::lchown(path.c_str(), ordinary_uid, ordinary_gid) != 0) ADD_FAILURE() << "cannot give away " << path;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) return;
  // A walk error stops the walk without a failure being reported.
  for (auto it = std::filesystem::recursive_directory_iterator(path, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (::lchown(it->path().c_str(), ordinary_uid, ordinary_gid) != 0) ADD_FAILURE() << "cannot give away " << it->path();
}

}  // namespace

void run_as_ordinary_user(const std::function<void()>& part, const std::vector<std::filesystem::path>& given,
                          const std::vector<gid_t>& groups) {
  const bool root = ::geteuid() == 0;
  if (root)
    for (const std::filesystem::path& path : given) give_to_ordinary_user(path);
  // Flushed before fork so that buffered output is not written twice, once by each process.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0) << "cannot start a child process";
  if (child == 0) {
    if (root) {
      // The groups first: after the user is given up, nothing more may be given up.
      if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(ordinary_gid) != 0 || ::setuid(ordinary_uid) != 0 ||
          ::setuid(0) == 0) {
        std::fprintf(stderr, "the child could not give up root\n");
        ::_exit(2);
      }
    }
    part();
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "the child run as an ordinary user ended by signal " << WTERMSIG(status);
  if (WIFEXITED(status)) {
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the part run as an ordinary user failed";
  }
}

void run_as_ordinary_user_and_here(const std::function<void()>& part, const std::vector<std::filesystem::path>& given) {
  {
    SCOPED_TRACE("as an ordinary user");
    run_as_ordinary_user(part, given);
  }
  // The second run happens in this process, after the child has ended.
  SCOPED_TRACE("as the tests' own user");
  part();
}
