# Every target runs inside the Debian testing build root (scripts/buildroot).
# The targets named inside-* are what runs in there; call the plain ones.

BUILDROOT := scripts/buildroot
IN_ROOT := $(BUILDROOT) exec -- $(MAKE) --no-print-directory
JOBS ?= $(shell nproc)

BUILD := build
BUILD_ASAN := build-asan
BUILD_TSAN := build-tsan
BUILD_FUZZ := build-fuzz
# How long make fuzz runs each fuzz target, in seconds.
FUZZ_SECONDS ?= 60
CONFIGURE := cmake -G Ninja -Wno-dev
# Processes that crash on purpose in tests must end by their own signal, not
# by the sanitizer's report of it.
SIGNAL_OPTIONS := handle_segv=0:handle_sigill=0:handle_abort=0
ASAN_OPTIONS := $(SIGNAL_OPTIONS):detect_leaks=1

.PHONY: test tsan fuzz fuzz-seeds run bench shell format ensure \
	inside-build inside-test inside-tsan inside-fuzz inside-fuzz-build inside-fuzz-seeds inside-run inside-bench inside-format

test: ensure
	$(IN_ROOT) inside-test

tsan: ensure
	$(IN_ROOT) inside-tsan

fuzz: ensure
	$(IN_ROOT) inside-fuzz FUZZ_SECONDS=$(FUZZ_SECONDS)

fuzz-seeds: ensure
	$(IN_ROOT) inside-fuzz-seeds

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

# The tests that run threads of the system, under ThreadSanitizer.
inside-tsan:
	$(CONFIGURE) -S . -B $(BUILD_TSAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHARLIX_TSAN=ON
	cmake --build $(BUILD_TSAN) -j $(JOBS) --target threaded-tests
	TSAN_OPTIONS=$(SIGNAL_OPTIONS):halt_on_error=1:second_deadlock_stack=1 \
	  ctest --test-dir $(BUILD_TSAN) --output-on-failure -j $(JOBS) --label-regex threads --no-tests=error

inside-fuzz-build:
	CC=clang CXX=clang++ $(CONFIGURE) -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHARLIX_FUZZ=ON
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzzers

# Each fuzz target for FUZZ_SECONDS, from the seeds in fuzz/corpus; the main
# build's bounded-replay replays the render-command targets' slow inputs.
inside-fuzz: inside-fuzz-build
	$(CONFIGURE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS) --target bounded-replay
	BOUNDED_REPLAY=$(BUILD)/bin/bounded-replay fuzz/run-fuzzers $(BUILD_FUZZ) $(FUZZ_SECONDS)

# Writes the seeds of fuzz/corpus again from the tests' fixtures.
inside-fuzz-seeds: inside-fuzz-build
	cmake --build $(BUILD_FUZZ) --target fuzz-seeds
	$(BUILD_FUZZ)/bin/fuzz-seeds fuzz/corpus

inside-run: inside-build
	$(BUILD)/run-control-panel $(ARGS)

inside-bench: inside-build
	cmake --build $(BUILD) --target run-benchmarks

inside-format:
	git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.java' | xargs -r clang-format -i
