# Granja: the two commands a fresh Debian machine needs.
#   make play   installs what is missing, builds and opens the game window
#   make test   installs what is missing, builds and runs every test, then the same suite
#               again in the checked build (build-asan: ASan + UBSan, clang) with short runs of
#               the fuzzers
#   make fuzz   runs each fuzzer for FUZZ_SECONDS (300) in the checked build
#   make web    the game for the browser in build/web; make serve-web serves it
#   make balance plays a careful player, a casual one and a newcomer for an hour each on the real farm
#               (headless, seeded) and writes build/balance/report.html
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
  CMAKE_FLAGS += -DGRANJA_WERROR=ON
endif

.PHONY: all deps build test bench play clean build-asan test-asan fuzz balance

# The checked build: AddressSanitizer + UndefinedBehaviorSanitizer and the libFuzzer targets.
ASAN_BUILD ?= build-asan
ASAN_FLAGS ?= -DGRANJA_SANITIZE=ON -DGRANJA_FUZZ=ON -DGRANJA_BUILD_BENCH=OFF
FUZZ_SECONDS ?= 300
FUZZERS := fuzz_script_parser fuzz_seed_reader fuzz_record_reader fuzz_cell_key fuzz_connection_text

all: build

deps:
	@bash scripts/install-deps.sh --with-xvfb

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300
	$(MAKE) test-asan

$(ASAN_BUILD)/CMakeCache.txt:
	CC=clang CXX=clang++ cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) $(ASAN_FLAGS)

build-asan: deps $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && $(CURDIR)/scripts/sanitizer-env.sh ctest --output-on-failure -j $(JOBS) --timeout 900

fuzz: build-asan
	@for f in $(FUZZERS); do \
	  mkdir -p $(ASAN_BUILD)/fuzz/corpus/$$f; \
	  echo "== $$f: $(FUZZ_SECONDS) s"; \
	  scripts/sanitizer-env.sh $(ASAN_BUILD)/fuzz/$$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    $(ASAN_BUILD)/fuzz/corpus/$$f fuzz/corpus/$$f || exit 1; \
	done

bench: build
	@bash scripts/run-benchmarks.sh $(BUILD)

# BALANCE_MINUTES of real play per player (60), as fast as the machine runs them.
BALANCE_MINUTES ?= 60
balance: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target balance
	$(BUILD)/tools/balance/balance --minutes $(BALANCE_MINUTES) --out $(BUILD)/balance

play: build
	@bash scripts/play.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)

# The browser build: libraries built once from Debian's sources into a cache outside the tree.
.PHONY: web-deps web serve-web test-web
WEB_CACHE ?= $(if $(XDG_CACHE_HOME),$(XDG_CACHE_HOME),$(HOME)/.cache)/granja-web

web-deps:
	@bash scripts/install-deps.sh --web

web: web-deps
	@GRANJA_WEB_CACHE="$(WEB_CACHE)" JOBS=$(JOBS) bash scripts/web/build.sh

serve-web: web
	@node scripts/web/serve.mjs build/web $(if $(WEB_HOST),--host $(WEB_HOST)) $(if $(WEB_PORT),--port $(WEB_PORT))

# The browser test replays a recording made in the page with the desktop program: it is built
# first (only the program, in $(BUILD)).
test-web: web-deps deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target granja
	@GRANJA_NATIVE="$(abspath $(BUILD))/app/granja" GRANJA_WEB_CACHE="$(WEB_CACHE)" JOBS=$(JOBS) bash scripts/web/test.sh
