# Two commands set up a fresh machine: `make play` and `make test`.
BUILD ?= build
SANBUILD ?= build-sanitize
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps build play test test-sanitize bench fuzz soak models clean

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

# Every reader's fuzzer for FUZZ_SECONDS, FUZZ_PARALLEL at a time, starting from the shipped files
# and the committed corpus (fuzz/corpus/); see scripts/fuzz.sh. Crashes land in build-fuzz/.
FUZZ_SECONDS ?= 60
FUZZ_PARALLEL ?= 4
FUZZ_TARGETS ?= language preferences scenario scenario-run layout wav obj gltf glb animator clip service-keys overlay png navcache analytics scene-list recording
fuzz:
	@bash scripts/install-deps.sh --fuzz
	@cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLB_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target $(addprefix fuzz-,$(FUZZ_TARGETS))
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_PARALLEL=$(FUZZ_PARALLEL) bash scripts/fuzz.sh build-fuzz $(FUZZ_TARGETS)

# SOAK_RUNS bot runs of the house, SOAK_JOBS at a time, every rule checked after every frame; a
# table on the terminal and a report page with the floor plans in $(BUILD)/soak/report.html.
SOAK_RUNS ?= 200
SOAK_JOBS ?= $(JOBS)
soak: build
	@python3 scripts/soak.py --runs $(SOAK_RUNS) --jobs $(SOAK_JOBS) --binary $(BUILD)/lastballoon --out $(BUILD)/soak

# The committed models, rebuilt from their scripts (needs Blender; see content/models/README.md).
models:
	@blender -b -P content/models/scripts/props.py -- content/models

bench: build
	@./$(BUILD)/lastballoon-bench $(ARGS)

clean:
	rm -rf $(BUILD) $(SANBUILD) build-fuzz
