# SPDX-License-Identifier: GPL-3.0-or-later
# make        configure and build everything into build/ (the program is
#             build/tiklari, its data build/data)
# make run    build the program and its data only, lay out a writable copy of
#             the data in build/run and start there; later runs bring in the
#             shipped files that changed and keep what the program and the
#             student wrote there
# make reset-run  the same from a fresh copy of the data: the student's files go
# make test   build and run every test: unit, screens, stress, e2e, layering, make
#             in build/, then unit, screens and stress again and a short run
#             of each fuzz target under AddressSanitizer and UBSan; a tier
#             that cannot run here is named, with the reason
# make sanitize  configure and build that sanitizer build into build/sanitize
#             build/ is compiled by g++ and build/sanitize by clang when it is
#             there, both stopping at any warning: `make test` keeps the tree
#             warning-free under both compilers
# make fuzz   long runs of every fuzz target at once (FUZZ_SECONDS each, clang)
# make install  install under PREFIX (default /usr/local), honouring DESTDIR
# make deb    build the Debian package into build/deb (installs debhelper and
#             lintian first when it may, or says that they are missing)
BUILD   ?= build
SANITIZE ?= $(BUILD)/sanitize
FUZZ_SECONDS ?= 600
PREFIX  ?= /usr/local
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
# Looked up when a recipe runs, after `deps` installed what was missing. A
# build folder keeps the generator and compiler it was first configured with.
CXX_BIN ?= g++
SANITIZE_CXX_BIN ?= $(shell command -v clang++ >/dev/null 2>&1 && echo clang++ || echo g++)
GEN     ?= $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")
cmake-configure = cmake -S . -B $(1) $(if $(wildcard $(1)/CMakeCache.txt),,-G "$(GEN)" -DCMAKE_CXX_COMPILER=$(2))

.PHONY: all deps configure program sanitize run reset-run test fuzz install deb clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

# The program and its data, without the tests: what `make run` needs.
program: configure
	cmake --build $(BUILD) -j $(JOBS) --target tiklari shipped_data

deps:
	@sh tools/install-deps.sh

configure: deps
	@$(call cmake-configure,$(BUILD),$(CXX_BIN)) >/dev/null

sanitize: deps
	@$(call cmake-configure,$(SANITIZE),$(SANITIZE_CXX_BIN)) -DTIKLARI_SANITIZE=ON >/dev/null
	cmake --build $(SANITIZE) -j $(JOBS)

# build/run-shipped holds the files as they were last laid out into build/run.
define start-run
	@sh tools/lay-out-run.sh $(BUILD)/data $(BUILD)/run $(BUILD)/run-shipped
	cd $(BUILD)/run && ../tiklari
endef

run: program
	$(start-run)

reset-run: program
	rm -rf $(BUILD)/run $(BUILD)/run-shipped
	$(start-run)

# Both builds' tiers run even when the first has a failure; make test fails
# when either had one.
test: all sanitize
	@sh tools/skipped-tiers.sh $(BUILD) $(SANITIZE)
	@status=0; \
	(cd $(BUILD) && ctest --output-on-failure -j $(JOBS)) || status=1; \
	(cd $(SANITIZE) && ctest --output-on-failure -j $(JOBS)) || status=1; \
	exit $$status

fuzz: sanitize
	@ls $(SANITIZE)/tests/fuzz_* >/dev/null 2>&1 || { echo "The fuzz targets need clang." >&2; exit 1; }
	sh tests/fuzz/run.sh $(SANITIZE)/fuzz $(FUZZ_SECONDS) $(SANITIZE)/tests/fuzz_*

install: all
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# dpkg-buildpackage leaves its files beside the source folder: every one
# that the .changes lists (the debug symbols' package too) is gathered into
# build/deb.
deb:
	@sh tools/install-deps.sh deb
	dpkg-buildpackage -us -uc -b
	rm -rf $(BUILD)/deb
	mkdir -p $(BUILD)/deb
	cd .. && mv tiklari_*.changes $$(sed -n '/^Files:/,$$s/^ [0-9a-f]* [0-9]* [^ ]* [^ ]* //p' tiklari_*.changes) \
	  $(abspath $(BUILD))/deb/
	@ls $(BUILD)/deb/*.deb

clean:
	rm -rf $(BUILD)
