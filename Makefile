# The two commands: `make play` plays the game, `make test` runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: play test test-tsan build configure bench clean

configure:
	@scripts/setup core
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > $(BUILD).configure.log || (cat $(BUILD).configure.log; exit 1)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Without the desktop packages (and no root to install them) the game still plays, headless.
play:
	@scripts/setup desktop || echo "Without those packages the window is not available."
	@$(MAKE) --no-print-directory build
	@$(BUILD)/apps/dentist

# Everything, the desktop player too: its packages are set up first. Where they cannot be, the
# run goes on and its summary names the desktop tests that could not be built.
test:
	@scripts/setup desktop || echo "Without those packages the desktop player and its tests cannot be built."
	@$(MAKE) --no-print-directory build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The main-thread dispatcher's tests (eight threads enqueuing at once) under ThreadSanitizer, built in
# build-tsan/ from only the sources they need; any data race fails the run.
test-tsan:
	@scripts/setup core
	@cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDENTIST_TSAN=ON > build-tsan.configure.log || (cat build-tsan.configure.log; exit 1)
	@cmake --build build-tsan -j $(JOBS) --target dispatcher_tsan_tests
	@TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" build-tsan/tests/dispatcher_tsan_tests

# The paint benchmarks beside their peers (OpenCV, cairo, memset), each figure printed as a ratio.
bench:
	@scripts/setup bench
	@$(MAKE) --no-print-directory configure
	@cmake --build $(BUILD) -j $(JOBS) --target paint_bench
	@$(BUILD)/bench/paint_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

clean:
	rm -rf $(BUILD) $(BUILD).configure.log build-tsan build-tsan.configure.log
