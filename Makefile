# Vexillo: `make run` builds and opens the program, `make test` builds and runs every test.
# Both first install what is missing from Debian's packages (through sudo when not root).

BUILD     ?= build
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES  := build-essential cmake ninja-build qt6-base-dev qt6-multimedia-dev \
             libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation2 fonts-dejavu-core
SUDO      := $(if $(filter 0,$(shell id -u)),,sudo)

.PHONY: run test build deps clean

run: build
	$(BUILD)/stage/vexillo

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

$(BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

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

clean:
	rm -rf $(BUILD)
