#pragma once
// What every tool does with a command line it is not to act on, before it reads or writes
// anything: --help (or -h) prints its usage on the standard output and ends well; an
// option it does not know, or arguments it cannot take, print the usage on the standard
// error and end with status 2. An argument that begins with a dash is never taken for a
// folder or a file ("./-name" names one that does).

#include <cstdio>
#include <cstring>

// True when the command line asks for the usage.
inline bool tool_help_asked(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
  return false;
}

// True when an argument from FIRST on begins with a dash: there, an option the tool does
// not take.
inline bool tool_dash_argument(int argc, char** argv, int first) {
  for (int i = first; i < argc; ++i)
    if (argv[i][0] == '-') return true;
  return false;
}

// Prints USAGE and gives the status the tool ends with: 0 when it was asked for, else 2.
inline int tool_usage(const char* usage, bool asked) {
  std::fputs(usage, asked ? stdout : stderr);
  return asked ? 0 : 2;
}
