# Granja: the two commands a fresh Debian machine needs.
#   make play   installs what is missing, builds and opens the game window
#   make test   installs what is missing, builds and runs every test
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
  CMAKE_FLAGS += -DGRANJA_WERROR=ON
endif

.PHONY: all deps build test bench play clean

all: build

deps:
	@bash scripts/install-deps.sh --with-xvfb

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

bench: build
	@bash scripts/run-benchmarks.sh $(BUILD)

play: build
	@bash scripts/play.sh $(BUILD)

clean:
	rm -rf $(BUILD)
