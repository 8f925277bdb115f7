# The two commands: `make play` plays the game, `make test` runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
# A test that hangs fails after this many seconds instead of holding the run to its end.
TEST_TIMEOUT ?= 1200

.PHONY: play test test-shuffled test-asan test-tsan sanitized fuzz soak build configure bench clean web serve test-web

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
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout $(TEST_TIMEOUT)

# Every test again in orders of chance (ctest's random schedule, GoogleTest's shuffle): no test may
# lean on what another left behind.
test-shuffled: build
	@JOBS=$(JOBS) scripts/test-shuffled $(BUILD)

# The whole suite and every scenario under a sanitizer, each built in a folder of its own. A report
# stops the program that made it, so its test fails. The checked builds (these two, the soak's and the
# fuzzers') are made with clang, which compiles our sources in about half of g++'s time; the plain
# build stays with g++, so both compilers see every file. Leaks the system libraries make (and that we
# cannot free) are suppressed by tests/sanitizers/leaks.supp, which says why for each.
# $(call SANITIZED_TESTS,FOLDER,ENVIRONMENT[,CTEST OPTIONS]): the environment is given to ctest itself, not to cd.
SANITIZED_TESTS = cd $(1) && $(2) ctest --output-on-failure -j $(JOBS) --timeout $(TEST_TIMEOUT) $(3)
ASAN_FLAGS = detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1
LSAN_FLAGS = suppressions=$(CURDIR)/tests/sanitizers/leaks.supp:print_suppressions=0
ASAN_ENV = ASAN_OPTIONS="$(ASAN_FLAGS)" \
	UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
	LSAN_OPTIONS="$(LSAN_FLAGS)"
# The desktop room's leaks come from libraries unloaded before the leak check, whose frames only the
# full unwinding of each allocation sees past. That unwinding makes every allocation many times
# slower, so only the desktop room runs with it.
ASAN_DESKTOP_ENV = $(ASAN_ENV) LSAN_OPTIONS="$(LSAN_FLAGS):fast_unwind_on_malloc=0"
CHECKED_CXX = clang++-14
# The AddressSanitizer build holds the fuzz targets too (`make fuzz` runs them there).
ASAN_BUILD = -DDENTIST_ASAN=ON -DDENTIST_FUZZ=ON
TSAN_ENV = TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/tests/sanitizers/races.supp"

test-asan:
	@scripts/setup clang
	@scripts/setup desktop || echo "Without those packages the desktop player and its tests cannot be built."
	@$(MAKE) --no-print-directory sanitized NAME=asan OPTIONS="$(ASAN_BUILD)"
	@$(call SANITIZED_TESTS,build-asan,$(ASAN_ENV),-LE desktop)
	@$(call SANITIZED_TESTS,build-asan,$(ASAN_DESKTOP_ENV),-L desktop)

test-tsan:
	@scripts/setup clang
	@scripts/setup desktop || echo "Without those packages the desktop player and its tests cannot be built."
	@$(MAKE) --no-print-directory sanitized NAME=tsan OPTIONS=-DDENTIST_TSAN=ON
	@$(call SANITIZED_TESTS,build-tsan,$(TSAN_ENV))

# $(MAKE) sanitized NAME=asan|tsan OPTIONS="CMAKE OPTIONS" [TARGETS="--target T..."]: everything, or only those targets.
sanitized:
	@cmake -S . -B build-$(NAME) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=$(CHECKED_CXX) $(OPTIONS) > build-$(NAME).configure.log || (cat build-$(NAME).configure.log; exit 1)
	@cmake --build build-$(NAME) -j $(JOBS) $(TARGETS)

# A soak run: SOAK_SESSIONS sessions of headless autoplay in one process under AddressSanitizer,
# each playing one of the levels the autoplay finishes with one patient. Fails on any sanitizer
# report, or when resident memory after the last session is SOAK_MOST_GROWTH_KB or more above what
# it was after the first. So that resident memory follows what the game holds, AddressSanitizer
# keeps no quarantine (freed memory set aside before reuse): neither the process's nor each
# thread's own, which is 1 MB a thread by default even with no quarantine for the process (each
# thread's fills in its own time: the game's in its first session, the worker's and the stand-in
# services' over tens of sessions), and no fake stacks for the
# stack-use-after-return check (their frames go round 11 MB a thread, ever more of it resident; the
# same sessions run with that check in `make test-asan`), and its allocator gives no pages back on
# a timer, so the figure does not depend on how fast the machine ran. Each allocation's stack is kept
# to its nearest 5 frames: the record of stacks grows with every code path a later level takes for the
# first time, and at 30 frames it was 400 kB of the growth; a report still fails the run, and the same
# sessions run with whole stacks in `make test-asan` (docs/reliability.md).
SOAK_SESSIONS ?= 100
SOAK_MOST_GROWTH_KB ?= 1024
SOAK_LEVELS ?= 0,1,2,4,6,7,8,9
SOAK_ASAN_FLAGS = $(ASAN_FLAGS):quarantine_size_mb=0:thread_local_quarantine_size_kb=0:detect_stack_use_after_return=0:allocator_release_to_os_interval_ms=-1:malloc_context_size=5
soak:
	@scripts/setup clang
	@$(MAKE) --no-print-directory sanitized NAME=asan OPTIONS="$(ASAN_BUILD)"
	@rm -rf build-asan/soak-data
	@$(ASAN_ENV) ASAN_OPTIONS="$(SOAK_ASAN_FLAGS)" \
	  build-asan/apps/dentist autoplay --headless \
	  --repeat --sessions $(SOAK_SESSIONS) --levels $(SOAK_LEVELS) --characters all --seed 1 \
	  --data-dir build-asan/soak-data > build-asan/soak.log 2>&1 || { tail -40 build-asan/soak.log; exit 1; }
	@grep -E "^(played|resident memory|heap in use)" build-asan/soak.log
	@awk '/^resident memory:/ { grew = $$(NF - 1) } END { if (grew == "" || grew >= $(SOAK_MOST_GROWTH_KB)) { \
	  print "soak: resident memory grew by " grew " kB, the most allowed is under $(SOAK_MOST_GROWTH_KB) kB"; exit 1 } }' build-asan/soak.log

# The fuzz targets (tests/fuzz) under libFuzzer with clang, each for FUZZ_SECONDS (default 60), built in the
# AddressSanitizer build (after `make test-asan` they are built already). New inputs go to
# build-asan/corpus/NAME; the committed corpus in tests/fuzz/corpus/NAME is only read. Each run draws
# from FUZZ_SEED (libFuzzer would seed itself from the clock), so a run can be played again; FUZZ_RUNS,
# when set, ends each target after that many inputs instead of on the time (docs/reliability.md).
FUZZ_SECONDS ?= 60
FUZZ_SEED ?= 1
FUZZ_RUNS ?=
FUZZ_TARGETS = scene_loader preferences scenario ad_settings consent_tcf paint_operations
fuzz:
	@scripts/setup clang
	@$(MAKE) --no-print-directory sanitized NAME=asan OPTIONS="$(ASAN_BUILD)" TARGETS="$(foreach t,$(FUZZ_TARGETS),--target fuzz_$(t))"
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build-asan/corpus/$$t build-asan/findings/$$t && \
	  echo "fuzzing $$t for $(FUZZ_SECONDS) s$(if $(FUZZ_RUNS), or $(FUZZ_RUNS) inputs), seed $(FUZZ_SEED)" && \
	  $(ASAN_ENV) build-asan/tests/fuzz/fuzz_$$t build-asan/corpus/$$t tests/fuzz/corpus/$$t \
	    -seed=$(FUZZ_SEED) $(if $(FUZZ_RUNS),-runs=$(FUZZ_RUNS)) \
	    -max_total_time=$(FUZZ_SECONDS) -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
	    -artifact_prefix=build-asan/findings/$$t/ > build-asan/fuzz_$$t.log 2>&1 \
	    || { tail -50 build-asan/fuzz_$$t.log; echo "fuzz_$$t found a fault; the input is in build-asan/findings/$$t/"; exit 1; }; \
	  grep -E "^stat::number_of_executed_units|^#[0-9]+ *DONE" build-asan/fuzz_$$t.log | tail -1; \
	done

# The benchmarks beside their peers and baselines (OpenCV, cairo, memset, the same work on fewer
# objects), each figure printed as a plain-text line with its goal; fails when a goal is missed.
bench:
	@scripts/setup bench
	@$(MAKE) --no-print-directory configure
	@cmake --build $(BUILD) -j $(JOBS) --target paint_bench engine_bench
	@status=0; \
	for b in paint_bench engine_bench; do \
	  $(BUILD)/bench/$$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || status=1; \
	done; \
	exit $$status

# The game in a browser: build-web/site/ holds the page, the module, and the packed art and sounds.
# Emscripten's tools load Debian's node modules (acorn), which a node from elsewhere does not look for.
web: export NODE_PATH := /usr/share/nodejs
web:
	@scripts/setup-web
	@emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DDENTIST_BOX2D_SOURCE=$(CURDIR)/build-web-deps/box2d-2.4.1 > build-web.configure.log || (cat build-web.configure.log; exit 1)
	@cmake --build build-web -j $(JOBS) --target dentist_web

# Serves the browser build on this machine and prints the address to open.
serve:
	@test -f build-web/site/index.html || $(MAKE) --no-print-directory web
	@scripts/serve-web build-web/site 8000

# The browser build in headless Chromium: a level played to its end, the clinic's screenshot kept in
# the build folder. The README's picture is drawn again only when asked for:
# `make test-web WEB_SCREENSHOT=docs/screenshots/web-clinic.png`.
WEB_SCREENSHOT ?= build-web/web-clinic.png
test-web: web
	@node tests/web/browser_test.mjs build-web/site $(WEB_SCREENSHOT)

clean:
	rm -rf $(BUILD) $(BUILD).configure.log build-asan build-tsan build-web build-*.configure.log
