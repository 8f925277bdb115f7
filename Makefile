# The two commands: `make play` plays the game, `make test` runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: play test build configure bench clean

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

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The paint benchmarks beside their peers (OpenCV, cairo, memset), each figure printed as a ratio.
bench:
	@scripts/setup bench
	@$(MAKE) --no-print-directory configure
	@cmake --build $(BUILD) -j $(JOBS) --target paint_bench
	@$(BUILD)/bench/paint_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

clean:
	rm -rf $(BUILD) $(BUILD).configure.log
