# Every target runs inside the Debian testing build root (scripts/buildroot).
# The targets named inside-* are what runs in there; call the plain ones.

BUILDROOT := scripts/buildroot
IN_ROOT := $(BUILDROOT) exec -- $(MAKE) --no-print-directory
JOBS ?= $(shell nproc)

BUILD := build
BUILD_ASAN := build-asan
CONFIGURE := cmake -G Ninja -Wno-dev
# Processes that crash on purpose in tests must end by their own signal, not
# by the sanitizer's report of it.
ASAN_OPTIONS := handle_segv=0:handle_sigill=0:handle_abort=0:detect_leaks=1

.PHONY: test run bench shell format ensure inside-build inside-test inside-run inside-bench inside-format

test: ensure
	$(IN_ROOT) inside-test

run: ensure
	$(IN_ROOT) inside-run ARGS='$(ARGS)'

bench: ensure
	$(IN_ROOT) inside-bench

format: ensure
	$(IN_ROOT) inside-format

shell: ensure
	$(BUILDROOT) exec -- bash -i

ensure:
	$(BUILDROOT) ensure

inside-build:
	$(CONFIGURE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

# The sanitizer build runs every test that does not embed the Java virtual machine.
inside-test: inside-build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	$(CONFIGURE) -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHARLIX_SANITIZE=ON
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	ASAN_OPTIONS=$(ASAN_OPTIONS) UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(BUILD_ASAN) --output-on-failure -j $(JOBS) --label-exclude jvm --no-tests=error

inside-run: inside-build
	$(BUILD)/run-control-panel $(ARGS)

inside-bench: inside-build
	cmake --build $(BUILD) --target run-benchmarks

inside-format:
	git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.java' | xargs -r clang-format -i
