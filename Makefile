# Two commands: `make run` starts Skarvel, `make test` runs every test headless.
# Both first install whatever Debian package of deps/debian-packages.txt is missing.

BUILD_DIR ?= build
PACKAGES := $(shell grep -v '^\s*\#' deps/debian-packages.txt | grep -v '^\s*$$')

.PHONY: run test build configure deps clean

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
	  echo "Skarvel needs a graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set), so it cannot start here."; \
	  exit 1; \
	fi
	./$(BUILD_DIR)/app/skarvel

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600

build: configure
	cmake --build $(BUILD_DIR)

configure: deps
	@[ -f $(BUILD_DIR)/build.ninja ] || cmake -S . -B $(BUILD_DIR) -G Ninja

deps:
	@./deps/install-missing.sh $(PACKAGES)

clean:
	rm -rf $(BUILD_DIR)

# ---------------------------------------------------------------------------------------------
# The desktop program (README, "On the Linux desktop"): the Debian package, its check, the demo.
.PHONY: package package-check demo

# build/skarvel_<version>-1_<arch>.deb, with CPack
package: configure
	cmake --build $(BUILD_DIR) --target package

# Installs the package, starts it from its launcher as a fresh user with an order placed, and
# purges it again. Root only; `make test` runs it as well (CTest label "package").
package-check: configure
	cd $(BUILD_DIR) && ctest -L package --output-on-failure

# build/demo/: screenshots of every window and wizard page, the order's files, the fax as PDF
demo: configure
	cmake --build $(BUILD_DIR) --target demo

# ---------------------------------------------------------------------------------------------
# Benchmarks: `make bench` builds the benchmarks in Release in $(BENCH_DIR) and prints one table
# of every figure, its target and whether it holds; it fails when one misses. Headless
# (offscreen). Not part of `make test`.
BENCH_DIR ?= build-release

.PHONY: bench

bench: deps
	@[ -f $(BENCH_DIR)/build.ninja ] || cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BENCH_DIR) --target run_benchmarks
	QT_QPA_PLATFORM=offscreen ./$(BENCH_DIR)/bench/run_benchmarks
