# Two commands set up a fresh machine: `make play` and `make test`.
BUILD ?= build
SANBUILD ?= build-sanitize
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps build play test test-sanitize bench fuzz clean

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# The build's messages go to a log unless VERBOSE is set; a failed build shows them.
play: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@if [ -n "$(VERBOSE)" ]; then cmake --build $(BUILD) -j $(JOBS); \
	 else cmake --build $(BUILD) -j $(JOBS) > $(BUILD)/build.log 2>&1 || { cat $(BUILD)/build.log; exit 1; }; fi
	@./$(BUILD)/lastballoon $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	@cmake -S . -B $(SANBUILD) -DCMAKE_BUILD_TYPE=Debug -DLB_SANITIZE=ON >/dev/null
	@cmake --build $(SANBUILD) -j $(JOBS)
	@cd $(SANBUILD) && ctest --output-on-failure -j $(JOBS)

# Each parser's fuzzer for FUZZ_SECONDS, starting from the shipped files; crashes land in build-fuzz/.
FUZZ_SECONDS ?= 60
fuzz:
	@bash scripts/install-deps.sh --fuzz
	@cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLB_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz-language fuzz-preferences fuzz-scenario fuzz-layout fuzz-scene-list
	@mkdir -p build-fuzz/corpus-language build-fuzz/corpus-preferences build-fuzz/corpus-scenario build-fuzz/corpus-layout build-fuzz/corpus-scene-list
	@cp content/*.json build-fuzz/corpus-language/ && cp content/scenarios/*.json content/demo/*.json build-fuzz/corpus-scenario/
	@cp content/levels/*/*.json build-fuzz/corpus-layout/ && cp content/levels/*/scene.json build-fuzz/corpus-scene-list/ 2>/dev/null; true
	@cd build-fuzz && for t in language preferences scenario layout scene-list; do ./fuzz-$$t -max_total_time=$(FUZZ_SECONDS) corpus-$$t || exit 1; done

bench: build
	@./$(BUILD)/lastballoon-bench $(ARGS)

clean:
	rm -rf $(BUILD) $(SANBUILD) build-fuzz
