# Thin wrapper over the CMake presets. Every target installs what it needs first.
.PHONY: play build test soak soak-web bench package install setup clean web serve-web test-web lint serve-online

ARGS ?=

# ccache keys on paths relative to the checkout, so every clone shares one cache.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

setup:
	@./scripts/setup

build: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release

# The Debian package (build/poopisland_VERSION_ARCH.deb): the game with its menu entry,
# icons, metainfo, man page and bash completion.
package: build
	@cd build && cpack

# Installs the release build under PREFIX (default /usr/local).
PREFIX ?= /usr/local
install: build
	@cmake --install build --prefix $(PREFIX)

play: build
	./build/bin/poopisland $(ARGS)

test: setup
	@cmake --preset test >/dev/null
	@cmake --build --preset test
	@ctest --preset test
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan
	@cmake --preset clang >/dev/null
	@cmake --build --preset clang
	@ctest --preset clang
	@$(MAKE) --no-print-directory test-web

# The online server on http://127.0.0.1:8787 (the game's default online address), with a
# PostgreSQL cluster of its own in build/online-sandbox; Ctrl-C stops both.
serve-online: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target poopisland-server
	@POOPISLAND_SERVER=build/bin/poopisland-server ./scripts/online-sandbox serve build/online-sandbox 8787

# The browser build: build-web/site/ is the whole game as static files.
web:
	@./scripts/build-web

serve-web: web
	@node web/serve.mjs build-web/site 8080

# The browser build's tests: the end-to-end scripts on its Node build, then the page
# in Debian's Chromium as a phone.
test-web: web
	@ctest --preset web
	@PI_PLAYWRIGHT="$$(./scripts/setup-web --playwright)" node --test web/tests/

# The long kill tests: 1,000 SIGKILLs of scripted play and 600 of starts on damaged records
# (before, inside and after their rebuild), a new seed each time (each prints it;
# `make soak SEED=N` replays one). `make test` runs 100 and 40. Then 200 recorded games replayed.
SEED ?=
soak: setup
	@cmake --preset test >/dev/null
	@cmake --build --preset test --target poopisland kill_test rebuild_kill_test restore_kill_test
	@./build-test/bin/kill_test build-test/bin/poopisland 1000 $(SEED)
	@./build-test/bin/rebuild_kill_test build-test/bin/poopisland 600 $(SEED)
	@./build-test/bin/restore_kill_test 500 $(SEED)
	@# 200 recorded games of every kind played again to the same outcome and digest.
	@./tests/e2e/replays.sh build-test/bin/poopisland tests/e2e/scripts build-test/replay_soak 200 $(if $(SEED),$(SEED),$$RANDOM)
	@$(MAKE) --no-print-directory soak-web

# The browser's kill test at length: 40 kills of Chromium 0-1000 ms after the game showed a
# purchase, a settings change or a new best score as saved (`make test-web` runs 5).
soak-web: web
	@PI_BROWSER_KILLS=40 PI_PLAYWRIGHT="$$(./scripts/setup-web --playwright)" node --test --test-name-pattern='killed' web/tests/storage.test.mjs

# The code's own style (.clang-format) and the bug-prone and performance checks (.clang-tidy)
# over the game and the engine; `make test` checks the style too.
lint: setup
	@cmake --preset test >/dev/null
	@./tests/style/check_format.sh .
	@run-clang-tidy-14 -p build-test -quiet '^$(CURDIR)/(app|ads|content|core|game|items|platform|presentation|scenes|screens|server)/' >build-test/clang-tidy.log 2>&1 || \
	  { sed 's/\x1b\[[0-9;]*m//g' build-test/clang-tidy.log | grep -E 'warning:|error:'; exit 1; }
	@echo "lint: clean"

bench: setup
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench
	@# Windowed figures need a display: without one, a virtual one when xvfb-run is there
	@# (else those benchmarks say they were skipped).
	@x=""; if [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null; then x="xvfb-run -a -s '-screen 0 1280x1024x24'"; fi; \
	for b in build-bench/bin/bench_*; do echo "== $$b"; eval $$x $$b --benchmark_min_time=0.2; done

clean:
	rm -rf build build-test build-asan build-clang build-bench build-web
