# The two commands that matter: `make run` and `make test`. Each target first does what it needs.
# Two builds of the same tree: 64-bit in build/, 32-bit (the phone's word size) in build/i686/.
# `make run`, `make demo` and `make bench` use the 64-bit one unless QX_ARCH=i686.
BUILD_DIR ?= $(CURDIR)/build
BUILD32_DIR ?= $(BUILD_DIR)/i686
JOBS ?= $(shell nproc)
QX_ARCH ?= x86_64
MAKEFLAGS += --no-print-directory

ifeq ($(QX_ARCH),i686)
ARCH_DIR := $(BUILD32_DIR)
else ifeq ($(QX_ARCH),x86_64)
ARCH_DIR := $(BUILD_DIR)
else
$(error QX_ARCH must be x86_64 or i686, not '$(QX_ARCH)')
endif

.PHONY: setup configure build test test64 test32 run demo install-demo bench clean format

setup:
	@scripts/setup.sh

$(BUILD_DIR)/CMakeCache.txt: | setup
	@cmake -G Ninja -S . -B $(BUILD_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
		-DCMAKE_BUILD_TYPE=Release >/dev/null

$(BUILD32_DIR)/CMakeCache.txt: | setup
	@cmake -G Ninja -S . -B $(BUILD32_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake \
		-DCMAKE_BUILD_TYPE=Release >/dev/null

configure: setup $(BUILD_DIR)/CMakeCache.txt $(BUILD32_DIR)/CMakeCache.txt

# Runs a command and prints its wall time as "$(1): N s", also into the file QX_BUILD_TIMES
# when that is set.
timed = start=$$(date +%s.%N); $(2) || exit 1; \
	awk -v start=$$start -v end=$$(date +%s.%N) 'BEGIN { printf "$(1): %.0f s\n", end - start }' | \
	tee -a "$${QX_BUILD_TIMES:-/dev/null}"

build: configure
	@$(call timed,64-bit build,cmake --build $(BUILD_DIR) -j $(JOBS))
	@$(call timed,32-bit build,cmake --build $(BUILD32_DIR) -j $(JOBS))

# Each suite has its own Wine prefix, wineserver and Xvfbs. The 32-bit suite runs also
# when the 64-bit one failed, so that one run reports both. The 32-bit build runs beside
# the 64-bit suite at the lowest priority, so that it takes only the processor time the
# suite leaves idle; its output follows the suite's. The wall times of the packages and
# configuring (when needed), of each build and of each suite are printed at the end.
# CASES=Suite.Case (a GoogleTest filter) runs only those cases.
test:
	@export QX_BUILD_TIMES=$$(mktemp); suites=$$(mktemp); build32=$$(mktemp); \
	trap 'rm -f $$QX_BUILD_TIMES $$suites $$build32' EXIT; \
	$(call timed,packages and configuring,$(MAKE) configure); \
	$(call timed,64-bit build,cmake --build $(BUILD_DIR) -j $(JOBS)); \
	( $(call timed,32-bit build (beside the 64-bit suite),nice -n 19 cmake --build $(BUILD32_DIR) -j $(JOBS)) ) \
		>$$build32 2>&1 & build32_pid=$$!; \
	status=0; $(MAKE) test64 QX_SUITE_TIMES=$$suites || status=1; \
	wait $$build32_pid; built32=$$?; cat $$build32; \
	if [ $$built32 -eq 0 ]; then $(MAKE) test32 QX_SUITE_TIMES=$$suites || status=1; \
	else echo "32-bit build failed: no 32-bit suite"; status=1; fi; \
	echo "== wall times"; cat $$QX_BUILD_TIMES $$suites; exit $$status

test64:
	@BUILD_DIR=$(BUILD_DIR) scripts/run-suite "64-bit" $(JOBS)

test32:
	@BUILD_DIR=$(BUILD32_DIR) scripts/run-suite "32-bit" $(JOBS)

run: build
	@BUILD_DIR=$(ARCH_DIR) scripts/run.sh

# The demo GL program through the shim: first start, modes 0 to 3, then a frame time of
# its own and back to "Default".
demo: build
	@BUILD_DIR=$(ARCH_DIR) tools/gldemo/road.sh

# The install on a fake device root under the build folder: install, the demo GL program
# through the installed shim, uninstall, the vendor's files back.
install-demo: build
	@BUILD_DIR=$(ARCH_DIR) install/install_demo.sh

bench: build
	@BUILD_DIR=$(ARCH_DIR) scripts/with-wine scripts/bench.sh

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@if [ -x /usr/lib/wine/wineserver32 ] && [ -d $(BUILD32_DIR)/wineprefix ]; then \
		WINEPREFIX=$(BUILD32_DIR)/wineprefix /usr/lib/wine/wineserver32 -k 2>/dev/null || true; fi
	@if [ -x /usr/lib/wine/wineserver64 ] && [ -d $(BUILD_DIR)/wineprefix ]; then \
		WINEPREFIX=$(BUILD_DIR)/wineprefix /usr/lib/wine/wineserver64 -k 2>/dev/null || true; fi
	rm -rf $(BUILD_DIR) $(BUILD32_DIR)
