# make        configure and build into build/ (the program is build/tiklari)
# make run    build, lay out a writable copy of the data in build/run and start there
# make test   build and run every test (unit, screens, e2e, fuzz)
BUILD   ?= build
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
CXX_BIN ?= $(shell command -v clang++ >/dev/null 2>&1 && echo clang++ || echo g++)
GEN     := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")

.PHONY: all deps configure run test clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@sh tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G "$(GEN)" -DCMAKE_CXX_COMPILER=$(CXX_BIN) >/dev/null

run: all
	@rm -rf $(BUILD)/run && cp -r $(BUILD)/data $(BUILD)/run
	cd $(BUILD)/run && ../tiklari

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
