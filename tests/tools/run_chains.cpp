// run-chains: many chains of a player's actions (tests/support/chain_engine.h), as `make
// chains` plays them. Each failing chain is made as short as it will go and printed with
// its seed and plan; a summary of the judges that failed ends the run.
//
// Settings, from the environment:
//   CHAINS=N     chains to play (100)
//   SEED=S       the first seed (1); the chains take S, S+1, ...
//   ACTIONS=A    actions in a chain (40)
//   WITHOUT=a,b  known fault families kept out of the chains (their names as reports give them)
//   PLAN=...     one chain played as a report's plan gives it, instead of seeds
//   SHORTEN=0    failing chains are reported as they are, not made shorter
//   FAILURES=F   the run stops after F failing chains (none: it plays them all)
//   TRACE=1      every action printed as it is played
//   KEEP=dir     each chain's saved games copied into dir/seed-S, to compare the files
//                two trees write
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/chain_engine.h"
#include "tests/support/ui_test.h"

namespace {

int number_from(const char* name, int otherwise) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : otherwise;
}

std::string text_from(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

class ManyChains : public UiTest {};

TEST_F(ManyChains, PlayTheSeedsOfTheEnvironment) {
  chain_settings settings;
  settings.folder = home;
  settings.actions = number_from("ACTIONS", 40);
  settings.trace = number_from("TRACE", 0) != 0;
  settings.plan = text_from("PLAN");
  std::istringstream without(text_from("WITHOUT"));
  for (std::string name; std::getline(without, name, ',');) {
    if (name.empty()) continue;
    const std::optional<chain_family> family = chain_family_named(name);
    ASSERT_TRUE(family.has_value()) << "no family is called " << name;
    settings.played[static_cast<std::size_t>(*family)] = false;
  }
  const int first = number_from("SEED", 1), chains = settings.plan.empty() ? number_from("CHAINS", 100) : 1;
  const bool shorten = number_from("SHORTEN", 1) != 0;
  const int most_failures = number_from("FAILURES", 0);
  // A plan is named as such in every line, never by the seed it does not come from.
  const bool planned = !settings.plan.empty();
  int failures = 0, played = 0;
  std::map<std::string, std::vector<std::uint32_t>> failed;
  for (int i = 0; i < chains && (most_failures == 0 || failures < most_failures); ++i) {
    ++played;
    settings.seed = static_cast<std::uint32_t>(first + i);
    const std::string chain_name = planned ? std::string("the plan given") : "seed " + std::to_string(settings.seed);
    const auto started = std::chrono::steady_clock::now();
    chain_outcome outcome = play_chain(settings);
    if (const std::string keep = text_from("KEEP"); !keep.empty()) {
      const std::filesystem::path to = std::filesystem::path(keep) / ("seed-" + std::to_string(settings.seed));
      std::filesystem::remove_all(to);
      std::filesystem::create_directories(to);
      std::filesystem::copy(home / "Saved Games", to, std::filesystem::copy_options::recursive);
    }
    if (settings.trace)
      std::cout << chain_name << ": "
                << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count()
                << " ms\n";
    if (outcome.passed) continue;
    ++failures;
    failed[outcome.judge].push_back(settings.seed);
    if (shorten) {
      std::cout << chain_name << " failed ("
                << outcome.judge << "); making it shorter...\n"
                << std::flush;
      outcome = shorten_chain(settings, outcome);
    }
    std::cout << outcome.report << "\n" << std::flush;
  }
  if (planned) std::cout << "the plan given:" << (failed.empty() ? " passed" : "");
  else std::cout << played << " chain(s) from seed " << first << ":" << (failed.empty() ? " every one passed" : "");
  for (const auto& [judge, seeds] : failed) {
    std::cout << "\n  " << (planned ? "failed" : std::to_string(seeds.size()) + " failed") << " by the " << judge << " judge";
    if (planned) continue;
    std::cout << ", seeds";
    for (std::uint32_t seed : seeds) std::cout << " " << seed;
  }
  std::cout << "\n";
  EXPECT_TRUE(failed.empty());
}

}  // namespace
