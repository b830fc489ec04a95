# The commands people type. Each one first installs what it needs.
#   make          build the plugin (and, once available, the release and the demo)
#   make plugin   build/win64/Brassfit.asi (MinGW-w64: the DLL the release ships)
#   make plugin-clang-cl   build/win64-clang-cl/Brassfit.asi (clang-cl and lld-link: MSVC's dialect)
#   make test     every test: the simulated host's, the DLL's own checks, and the DLL under Wine

.DEFAULT_GOAL := all
SHELL := /bin/bash
ROOT := $(abspath $(dir $(lastword $(MAKEFILE_LIST))))
BUILD := $(ROOT)/build
WIN64 := $(BUILD)/win64
WIN64_CLANG_CL := $(BUILD)/win64-clang-cl
SIM := $(BUILD)/sim
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# Each deps-* target installs one group of tools/packages.txt.
DEPS := $(ROOT)/tools/install-deps.sh

.PHONY: all plugin plugin-clang-cl test deps-cross deps-clang-cl deps-sim deps-wine sim clean

# Further targets (release, demo, fuzz, soak, bench...) live in mk/*.mk; each
# may add itself to ALL_STEPS, the steps of the default make, after the plugin.
ALL_STEPS :=
-include $(sort $(wildcard $(ROOT)/mk/*.mk))

all: plugin $(ALL_STEPS)
	@echo "The plugin is at $(WIN64)/Brassfit.asi"

deps-cross:
	@$(DEPS) cross

deps-clang-cl:
	@$(DEPS) clang-cl

deps-sim:
	@$(DEPS) sim

deps-wine:
	@$(DEPS) wine

# Both configure from CMakePresets.json, whose build folders are these.
plugin: deps-cross
	@cmake -S $(ROOT) --preset mingw >/dev/null
	@cmake --build $(WIN64) -j $(JOBS)

plugin-clang-cl: deps-clang-cl
	@cmake -S $(ROOT) --preset clang-cl >/dev/null
	@cmake --build $(WIN64_CLANG_CL) -j $(JOBS)

sim: deps-sim
	@cmake -S $(ROOT) -B $(SIM) -DCMAKE_BUILD_TYPE=Debug -DBRASSFIT_WIN64_DIR=$(WIN64) \
		-DBRASSFIT_CLANG_CL_DIR=$(WIN64_CLANG_CL) >/dev/null
	@cmake --build $(SIM) -j $(JOBS)

test: plugin plugin-clang-cl sim deps-wine
	@ctest --test-dir $(SIM) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
