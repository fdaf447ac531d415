# make        configure and build into build/ (the program is build/tiklari)
# make run    build, lay out a writable copy of the data in build/run and start
#             there; later runs bring in the shipped files that changed and
#             keep what the program and the student wrote there
# make reset-run  the same from a fresh copy of the data: the student's files go
# make test   build and run every test: unit, screens, stress, e2e, layering, make
#             in build/, then unit, screens and stress again and a short run
#             of each fuzz target under AddressSanitizer and UBSan
# make sanitize  configure and build that sanitizer build into build/sanitize
#             build/ is compiled by g++ and build/sanitize by clang when it is
#             there, both stopping at any warning: `make test` keeps the tree
#             warning-free under both compilers
# make fuzz   long runs of every fuzz target at once (FUZZ_SECONDS each, clang)
# make install  install under PREFIX (default /usr/local), honouring DESTDIR
# make deb    build the Debian package into build/deb
BUILD   ?= build
SANITIZE ?= $(BUILD)/sanitize
FUZZ_SECONDS ?= 600
PREFIX  ?= /usr/local
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
CXX_BIN ?= g++
SANITIZE_CXX_BIN ?= $(shell command -v clang++ >/dev/null 2>&1 && echo clang++ || echo g++)
GEN     := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")

.PHONY: all deps configure sanitize run reset-run test fuzz install deb clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@sh tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G "$(GEN)" -DCMAKE_CXX_COMPILER=$(CXX_BIN) >/dev/null

sanitize: deps
	@cmake -S . -B $(SANITIZE) -G "$(GEN)" -DCMAKE_CXX_COMPILER=$(SANITIZE_CXX_BIN) -DTIKLARI_SANITIZE=ON >/dev/null
	cmake --build $(SANITIZE) -j $(JOBS)

# build/run-shipped holds the files as they were last laid out into build/run.
define start-run
	@sh tools/lay-out-run.sh $(BUILD)/data $(BUILD)/run $(BUILD)/run-shipped
	cd $(BUILD)/run && ../tiklari
endef

run: all
	$(start-run)

reset-run: all
	rm -rf $(BUILD)/run $(BUILD)/run-shipped
	$(start-run)

test: all sanitize
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(SANITIZE) && ctest --output-on-failure -j $(JOBS)

fuzz: sanitize
	@ls $(SANITIZE)/tests/fuzz_* >/dev/null 2>&1 || { echo "The fuzz targets need clang." >&2; exit 1; }
	sh tests/fuzz/run.sh $(SANITIZE)/fuzz $(FUZZ_SECONDS) $(SANITIZE)/tests/fuzz_*

install: all
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# dpkg-buildpackage leaves its files beside the source folder; they are
# gathered into build/deb.
deb:
	dpkg-buildpackage -us -uc -b
	mkdir -p $(BUILD)/deb
	mv ../tiklari_*.deb ../tiklari_*.buildinfo ../tiklari_*.changes $(BUILD)/deb/
	@ls $(BUILD)/deb/*.deb

clean:
	rm -rf $(BUILD)
