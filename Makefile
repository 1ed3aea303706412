# Vexillo: `make run` builds and opens the program, `make test` builds and runs every test.
# Both first install what is missing from Debian's packages (through sudo when not root).

BUILD     ?= build
SANITIZED ?= build-asan
# How many compilers and tests run at once (make test JOBS=2): every core by default.
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
# The folder `make run` runs the program from, outside the build: a copy of the program
# staged in $(BUILD)/stage, renewed at each run, with your "Saved Games" and the settings
# files beside it. `make clean` and rebuilds leave it alone.
RUN_FOLDER ?= $(or $(XDG_DATA_HOME),$(HOME)/.local/share)/vexillo
# ccache: a rebuild, or a build of another clone on this machine, copies what was compiled before.
PACKAGES  := build-essential cmake ninja-build ccache qt6-base-dev qt6-multimedia-dev \
             libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation2 fonts-dejavu-core
SUDO      := $(if $(filter 0,$(shell id -u)),,sudo)

.PHONY: run test test-sanitized sources-alone build build-sanitized deps clean bench fuzz chains tools

# Builds the program and what is staged beside it (the target vexillo_stage), none of the
# tests, tools and benchmarks, copies them into RUN_FOLDER and runs the program there.
run: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target vexillo_stage
	sh cmake/run_folder.sh "$(BUILD)/stage" "$(BUILD)/stage-files.txt" "$(RUN_FOLDER)"
	"$(RUN_FOLDER)/vexillo"

# Builds everything once, as built for use, and runs the suite. The same suite built with
# AddressSanitizer and UndefinedBehaviorSanitizer is a developer's guard (make
# test-sanitized), which .ci/run runs after this.
test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# A developer's guard, which .ci/run runs beside `make test`: every source that the build
# compiles in a batch is compiled alone (the target vexillo_sources_alone, whose objects
# nothing links), so that one that compiles only beside its batch-mates, and would break
# the build without batches (-DVEXILLO_UNITY=OFF), stops it.
sources-alone: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target vexillo_sources_alone -j $(JOBS)

# The suite built with AddressSanitizer and UndefinedBehaviorSanitizer, in $(SANITIZED): an
# overrun, a leak or an undefined operation fails the test even when its result comes out
# right. Leaks are looked for; only system libraries that never call our code are suppressed.
# Stack-use-after-return and initialisation order are checked as well. The leak check
# scans every stack and the threads' static TLS, but not the TLS blocks of modules loaded
# later (Qt's plugins): this toolchain's LeakSanitizer, following those blocks through
# __tls_get_addr, now and then reads one's bounds wrongly on a loaded machine and its
# tracer crashes ("Tracer caught signal 11") after every test has passed.
SANITIZER_ENV := ASAN_OPTIONS=detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:intercept_tls_get_addr=0 \
                 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp \
                 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

test-sanitized: build-sanitized
	cd $(SANITIZED) && $(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Builds everything: the program, the tests, the tools and the benchmarks.
build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Builds the developer's tools into $(BUILD)/tools (make-fixtures, render-board, fuzz-replay,
# fuzz-replay-install, run-chains) and the staged program, none of the tests: what the
# README's list of tool commands runs.
tools: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target vexillo_tools

$(BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The sounds are made by a program of this build, so the build itself runs sanitized code.
build-sanitized: deps $(SANITIZED)/build.ninja
	$(SANITIZER_ENV) cmake --build $(SANITIZED) -j $(JOBS)

$(SANITIZED)/build.ninja: CMakeLists.txt
	cmake -S . -B $(SANITIZED) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXILLO_SANITIZE=ON

# Installs only the packages that are not there yet, so a second run costs one dpkg query.
deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi

# Speed (Google Benchmark, built with optimisation) of what a large game makes slow: the
# game files' readers and writers, the board drawing, scrolling and zooming, the facing
# marks and the information boxes, the forms that list the largest game's classes and
# pieces, opening a game, placing a group, line of sight, the history's append and walk,
# replay's fast run and undo, and the peak memory of a hostile game's pictures. Each is
# measured beside a plain operation on the same data (a copy, a read, a sort, a walk).
# BENCH_FILTER picks benchmarks by a regular expression over their names
# (make bench BENCH_FILTER='ReadGame|WriteGame'), as --benchmark_filter does.
BENCH_FILTER ?=
bench: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target vexillo_bench
	$(BUILD)/bench/vexillo_bench $(if $(BENCH_FILTER),'--benchmark_filter=$(BENCH_FILTER)')

# Runs each reader's fuzzer for FUZZ_SECONDS from the seeds the writers make. Inputs that
# break a reader land in build-fuzz/; add them to tests/fuzz/regressions/<reader>/. The
# targets that draw load the system's fonts, whose caches the suite's leak list names. The
# targets that install keep what they read in the program's values until the next input, so
# a leak check would follow nearly every input and scan the whole heap: they run without,
# and their seeds and regressions are checked for leaks where the suite replays them.
FUZZ_SECONDS ?= 60
# Every target is a source tests/fuzz/targets/NAME_fuzzer.cpp, as CMakeLists.txt finds them;
# one that includes install_targets.h installs what it reads.
FUZZ_TARGETS := $(patsubst tests/fuzz/targets/%_fuzzer.cpp,%,$(wildcard tests/fuzz/targets/*_fuzzer.cpp))
fuzz: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target make-fixtures
	@dpkg-query -W -f='$${Status}\n' clang 2>/dev/null | grep -q 'install ok installed' || \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends clang
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXILLO_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS:%=%_fuzzer)
	QT_QPA_PLATFORM=offscreen $(BUILD)/tools/make-fixtures --seeds build-fuzz/seeds
	for t in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$t; \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp QT_QPA_PLATFORM=offscreen \
	  build-fuzz/$${t}_fuzzer -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 -print_final_stats=1 \
	    $$(grep -q '^#include "tests/fuzz/install_targets.h"' tests/fuzz/targets/$${t}_fuzzer.cpp && echo -detect_leaks=0) \
	    -artifact_prefix=build-fuzz/$$t- build-fuzz/corpus/$$t build-fuzz/seeds/$$t || exit 1; \
	done

# Plays CHAINS chains of a player's actions drawn at random from SEED on (each in one
# session and again split by saves and reopens, every undo and replay judged), as the
# suite's few fixed seeds do; each failing chain is made as short as it will go and printed
# with its plan. WITHOUT keeps known fault families out (their names as the reports give
# them, separated by commas); PLAN plays one chain as a report gives it; ACTIONS sets a
# chain's length.
CHAINS  ?= 100
SEED    ?= 1
ACTIONS ?= 40
WITHOUT ?=
PLAN    ?=
# A plan names actions with quotes in them ("change a piece's value"): each quote is
# passed to the shell as a quote of the text.
shell_text = '$(subst ','\'',$(1))'
chains: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target run-chains
	CHAINS=$(CHAINS) SEED=$(SEED) ACTIONS=$(ACTIONS) WITHOUT=$(call shell_text,$(WITHOUT)) PLAN=$(call shell_text,$(PLAN)) QT_QPA_PLATFORM=offscreen \
	  $(BUILD)/tools/run-chains

clean:
	rm -rf $(BUILD) $(SANITIZED) build-fuzz
