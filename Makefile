# The two commands: `make play` plays the game, `make test` runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: play test build configure bench clean

configure:
	@scripts/setup core
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > $(BUILD).configure.log || (cat $(BUILD).configure.log; exit 1)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@echo "The desktop window is not built yet: running the headless game instead."
	@$(BUILD)/apps/dentist --headless

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(BUILD).configure.log
