# The two commands that matter: `make run` and `make test`. Each target first does what it needs.
BUILD_DIR ?= $(CURDIR)/build
JOBS ?= $(shell nproc)
export BUILD_DIR
MAKEFLAGS += --no-print-directory

.PHONY: setup configure build test run demo bench clean format

setup:
	@scripts/setup.sh

$(BUILD_DIR)/CMakeCache.txt: | setup
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
		-DCMAKE_BUILD_TYPE=Release >/dev/null

configure: setup $(BUILD_DIR)/CMakeCache.txt

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@scripts/with-wine ctest --test-dir $(BUILD_DIR) --output-on-failure --no-tests=error -j $(JOBS)

run: build
	@scripts/run.sh

# The demo GL program through the shim: first start, then modes 0, 1 and 2.
demo: build
	@tools/gldemo/road.sh

bench: build
	@scripts/with-wine scripts/bench.sh

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@if [ -x /usr/lib/wine/wineserver64 ] && [ -d $(BUILD_DIR)/wineprefix ]; then \
		WINEPREFIX=$(BUILD_DIR)/wineprefix /usr/lib/wine/wineserver64 -k 2>/dev/null || true; fi
	rm -rf $(BUILD_DIR)
