#pragma once
// A full disk for the length of a scope: every save's bytes fail to be written with "No
// space left on device", as they would on a disk with no room left, so that what the user
// is told and what stays on the disk can be checked without filling one.

#include <cerrno>

#include "platform/files.h"

class DiskFull {
 public:
  DiskFull() { wfile::set_failing_writes(ENOSPC); }
  ~DiskFull() { wfile::set_failing_writes(0); }
  DiskFull(const DiskFull&) = delete;
  DiskFull& operator=(const DiskFull&) = delete;
};
