#pragma once
// Small pieces the platform tests share: a key event aimed at an object, and the log of
// what the handlers saw, read and emptied.

#include <string>
#include <vector>

#include "platform/wevents.h"

// A key event whose target is `who`, its other fields zero.
inline WObject::Key key_for(const void* who) {
  WObject::Key key;
  key.target = who;
  return key;
}

// Returns what was logged since the last call, and starts afresh.
inline std::vector<std::string> take(std::vector<std::string>& log) {
  std::vector<std::string> out;
  out.swap(log);
  return out;
}
