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
