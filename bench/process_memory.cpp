#include "bench/process_memory.h"

#include <malloc.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// A "Name:   1234 kB" line of the process's status, in megabytes; 0 when missing.
double status_mb(const char* name) {
  std::ifstream status("/proc/self/status");
  const std::string wanted = std::string(name) + ":";
  for (std::string line; std::getline(status, line);) {
    if (line.compare(0, wanted.size(), wanted) != 0) continue;
    std::istringstream fields(line.substr(wanted.size()));
    double kilobytes = 0;
    fields >> kilobytes;
    return kilobytes / 1024.0;
  }
  return 0;
}

}  // namespace

double resident_mb() { return status_mb("VmRSS"); }

double peak_resident_mb() { return status_mb("VmHWM"); }

bool restart_peak_resident() {
  std::ofstream clear_refs("/proc/self/clear_refs");
  clear_refs << "5";  // resets the peak resident size to the present one
  clear_refs.flush();
  return static_cast<bool>(clear_refs);
}

void release_freed_memory() { malloc_trim(0); }
