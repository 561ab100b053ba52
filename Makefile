# Every target runs inside the Debian testing build root (scripts/buildroot).
# The targets named inside-* are what runs in there; call the plain ones.

BUILDROOT := scripts/buildroot
IN_ROOT := $(BUILDROOT) exec -- $(MAKE) --no-print-directory
JOBS ?= $(shell nproc)

BUILD := build
BUILD_ASAN := build-asan
CONFIGURE := cmake -G Ninja -Wno-dev

.PHONY: test run bench shell ensure inside-build inside-test inside-run inside-bench

test: ensure
	$(IN_ROOT) inside-test

run: ensure
	$(IN_ROOT) inside-run ARGS='$(ARGS)'

bench: ensure
	$(IN_ROOT) inside-bench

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
	ctest --test-dir $(BUILD_ASAN) --output-on-failure -j $(JOBS) --label-exclude jvm --no-tests=error

inside-run: inside-build
	$(BUILD)/run-control-panel $(ARGS)

inside-bench: inside-build
	cmake --build $(BUILD) --target run-benchmarks
