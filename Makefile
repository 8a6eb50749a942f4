# Granja: the two commands a fresh Debian machine needs.
#   make play   installs what is missing, builds and opens the game window
#   make test   installs what is missing, builds and runs every test
#   make web    the game for the browser in build/web; make serve-web serves it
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

# The browser build: libraries built once from Debian's sources into a cache outside the tree.
.PHONY: web-deps web serve-web test-web
WEB_CACHE ?= $(if $(XDG_CACHE_HOME),$(XDG_CACHE_HOME),$(HOME)/.cache)/granja-web

web-deps:
	@bash scripts/install-deps.sh --web

web: web-deps
	@GRANJA_WEB_CACHE="$(WEB_CACHE)" JOBS=$(JOBS) bash scripts/web/build.sh

serve-web: web
	@node scripts/web/serve.mjs build/web $(if $(WEB_HOST),--host $(WEB_HOST)) $(if $(WEB_PORT),--port $(WEB_PORT))

test-web: web-deps
	@GRANJA_WEB_CACHE="$(WEB_CACHE)" JOBS=$(JOBS) bash scripts/web/test.sh
