# Two commands: `make run` starts Skarvel, `make test` runs every test headless; `make quick`
# is the inner loop, the unit and window tests alone.
# They first install whatever Debian package they need is missing: `make run` those of
# deps/run-packages.txt, `make test` and the targets only it needs those of
# deps/test-packages.txt as well.
# Each build folder is configured from its preset of CMakePresets.json (program, test,
# sanitize, fuzz, release); the *_DIR variables below move a folder elsewhere.

BUILD_DIR ?= build
package_list = $(shell grep -v '^\s*\#' $(1) | grep -v '^\s*$$')
RUN_PACKAGES := $(call package_list,deps/run-packages.txt)
TEST_PACKAGES := $(RUN_PACKAGES) $(call package_list,deps/test-packages.txt)

.PHONY: run test quick build configure configure-tests deps clean

run: configure
	cmake --build $(BUILD_DIR) --target skarvel
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
	  echo "Skarvel needs a graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set), so it cannot start here."; \
	  exit 1; \
	fi
	@# As the launcher does: on a Wayland session through XWayland where it runs.
	@if [ -z "$$QT_QPA_PLATFORM" ] && [ -n "$$DISPLAY" ]; then export QT_QPA_PLATFORM=xcb; fi; \
	./$(BUILD_DIR)/app/skarvel

# The style check first, so that a style fault shows before the build. Configured again: the
# tests' own packages may have come after `make run` configured.
test: deps
	tools/format/format.sh
	cmake --preset test -B $(BUILD_DIR) > /dev/null
	cmake --build $(BUILD_DIR)
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600
	@$(MAKE) --no-print-directory sanitized-test fuzz-test

# The inner loop: builds the unit and window tests alone and runs them (CTest labels, see
# tests/CMakeLists.txt).
quick: configure-tests
	cmake --build $(BUILD_DIR) --target quick_tests
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest -L 'unit|window' --output-on-failure --timeout 600

build: configure-tests
	cmake --build $(BUILD_DIR)

# The program alone: a build folder configured here holds neither tests nor benchmarks.
configure: deps
	@[ -f $(BUILD_DIR)/build.ninja ] || cmake --preset program -B $(BUILD_DIR)

# The tests, benchmarks and tools as well; a build folder that `make run` configured is
# switched over to them.
configure-tests: deps
	@grep -qx 'BUILD_TESTING:BOOL=ON' $(BUILD_DIR)/CMakeCache.txt 2>/dev/null \
	  || cmake --preset test -B $(BUILD_DIR)

# What `deps` installs; the targets that only the tests and benchmarks need ask for the test
# list, which reaches `deps` through their prerequisites.
PACKAGES = $(RUN_PACKAGES)
test quick package package-check sanitized-test fuzz-test format-check bench: PACKAGES = $(TEST_PACKAGES)

deps:
	@./deps/install-missing.sh $(PACKAGES)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(BENCH_DIR)

# ---------------------------------------------------------------------------------------------
# The C++ style (.clang-format): reports every source file that clang-format would change and
# every include that names no folder. `make test` runs it before it builds.
.PHONY: format-check

format-check: deps
	tools/format/format.sh

# ---------------------------------------------------------------------------------------------
# The desktop program (packaging/README.md, tools/demo/README.md): the Debian package, its check, the demo.
.PHONY: package package-check demo

# build/skarvel_<version>-1_<arch>.deb, with CPack
package: configure
	cmake --build $(BUILD_DIR) --target package

# Installs the package, starts it from its launcher as a fresh user with an order placed, and
# purges it again. Root only; `make test` runs it as well (CTest label "package").
package-check: configure-tests
	cd $(BUILD_DIR) && ctest -L package --output-on-failure

# build/demo/: screenshots of every window and wizard page, the order's files, the fax as PDF
demo: configure-tests
	cmake --build $(BUILD_DIR) --target demo

# ---------------------------------------------------------------------------------------------
# Benchmarks: `make bench` builds the benchmarks in Release in $(BENCH_DIR) and prints one table
# of every figure, its target and whether it holds, twice: headless (offscreen), and under a
# real X server (Xvfb, no window manager) with a D-Bus session, where mapping a window takes
# the X round trips that offscreen skips. It fails when a figure misses on either. Not part of
# `make test`.
BENCH_DIR ?= build-release
# Never the user's own history or settings (tools/in-scratch-home.sh).
IN_SCRATCH_HOME = tools/in-scratch-home.sh $(BENCH_DIR)/scratch
BENCH_X_SERVER := xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -nolisten tcp" dbus-run-session --

.PHONY: bench

bench: deps
	@[ -f $(BENCH_DIR)/build.ninja ] || cmake --preset release -B $(BENCH_DIR)
	cmake --build $(BENCH_DIR) --target run_benchmarks
	@status=0; \
	QT_QPA_PLATFORM=offscreen $(IN_SCRATCH_HOME) ./$(BENCH_DIR)/bench/run_benchmarks || status=1; \
	echo; \
	QT_QPA_PLATFORM=xcb $(IN_SCRATCH_HOME) $(BENCH_X_SERVER) ./$(BENCH_DIR)/bench/run_benchmarks || status=1; \
	exit $$status

# ---------------------------------------------------------------------------------------------
# Checked builds, run by `make test` after the tests above. `sanitized-test`: every Qt Test
# program again, built in $(SANITIZE_DIR) with AddressSanitizer and UndefinedBehaviorSanitizer
# (leaks included), any finding fatal. `fuzz-test`: a short run of each libFuzzer target over
# its corpus in fuzz/corpus/, built with clang in $(FUZZ_DIR).
SANITIZE_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
SANITIZER_OPTIONS := ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/wayland/leak-suppressions.txt \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: sanitized-test fuzz-test

# The test programs are the CTest tests named test_*; each is built by a target of its name.
# Configured every time, so that the list holds the tests added since the last run.
sanitized-test: deps
	cmake --preset sanitize -B $(SANITIZE_DIR) > /dev/null
	cmake --build $(SANITIZE_DIR) --target $$(cd $(SANITIZE_DIR) && ctest -N -R '^test_' | sed -n 's/^ *Test *#[0-9]*: //p')
	cd $(SANITIZE_DIR) && QT_QPA_PLATFORM=offscreen $(SANITIZER_OPTIONS) ctest -R '^test_' --output-on-failure --timeout 900

fuzz-test: deps
	cmake --preset fuzz -B $(FUZZ_DIR) > /dev/null
	cmake --build $(FUZZ_DIR) --target fuzzers
	cd $(FUZZ_DIR) && ctest -L fuzz --output-on-failure
