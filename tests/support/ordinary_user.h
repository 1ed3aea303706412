#pragma once
// Parts of tests that meet the system's own permission checks. Root passes them all (it
// reads unreadable files and writes into read-only folders), so under root such a part
// runs in a child process that gives up root for good, as the user and group "nobody"
// with only the groups asked for; under an ordinary user the child keeps its user. The
// part's failures in the child fail the test; so does a child that could not give up root
// or did not end normally.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <vector>

// The user and group a child takes under root.
inline constexpr uid_t ordinary_uid = 65534;
inline constexpr gid_t ordinary_gid = 65534;

// Runs `part` in a child process as an ordinary user. Under root, the files and folders of
// `given` (folders with everything in them) are given to that user first, so that the
// part may work in them as the tests' own user does; the groups of `groups` are the
// child's besides its own.
void run_as_ordinary_user(const std::function<void()>& part, const std::vector<std::filesystem::path>& given = {},
                          const std::vector<gid_t>& groups = {});

// Runs `part` twice: in a child as an ordinary user, where the system refuses what that
// user may not do (see run_as_ordinary_user); then in the test's own process, where under
// root a ReadOnlyFolder refuses through the file layer's hook instead. The child runs
// first, from the state the test set up, so each run starts from the same files.
void run_as_ordinary_user_and_here(const std::function<void()>& part,
                                   const std::vector<std::filesystem::path>& given = {});
