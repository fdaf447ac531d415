# make        configure and build into build/ (the program is build/tiklari)
# make run    build, lay out a writable copy of the data in build/run and start there
# make test   build and run every test: unit, screens, stress, e2e and layering
#             in build/, then unit, screens and stress again and a short run
#             of each fuzz target under AddressSanitizer and UBSan
# make sanitize  configure and build that sanitizer build into build/sanitize
# make fuzz   long runs of every fuzz target at once (FUZZ_SECONDS each, clang)
BUILD   ?= build
SANITIZE ?= $(BUILD)/sanitize
FUZZ_SECONDS ?= 600
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
CXX_BIN ?= $(shell command -v clang++ >/dev/null 2>&1 && echo clang++ || echo g++)
GEN     := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")

.PHONY: all deps configure sanitize run test fuzz clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@sh tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G "$(GEN)" -DCMAKE_CXX_COMPILER=$(CXX_BIN) >/dev/null

sanitize: deps
	@cmake -S . -B $(SANITIZE) -G "$(GEN)" -DCMAKE_CXX_COMPILER=$(CXX_BIN) -DTIKLARI_SANITIZE=ON >/dev/null
	cmake --build $(SANITIZE) -j $(JOBS)

run: all
	@rm -rf $(BUILD)/run && cp -r $(BUILD)/data $(BUILD)/run
	cd $(BUILD)/run && ../tiklari

test: all sanitize
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(SANITIZE) && ctest --output-on-failure -j $(JOBS)

fuzz: sanitize
	@ls $(SANITIZE)/tests/fuzz_* >/dev/null 2>&1 || { echo "The fuzz targets need clang." >&2; exit 1; }
	sh tests/fuzz/run.sh $(SANITIZE)/fuzz $(FUZZ_SECONDS) $(SANITIZE)/tests/fuzz_*

clean:
	rm -rf $(BUILD)
