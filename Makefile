# The commands people type. Each one first installs what it needs.
#   make          build the plugin (and, once available, the release and the demo)
#   make plugin   build/win64/Brassfit.asi
#   make test     every test: the simulated host's, the DLL's own checks, and the DLL under Wine

.DEFAULT_GOAL := all
SHELL := /bin/bash
ROOT := $(abspath $(dir $(lastword $(MAKEFILE_LIST))))
BUILD := $(ROOT)/build
WIN64 := $(BUILD)/win64
SIM := $(BUILD)/sim
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# Each deps-* target installs one group of tools/packages.txt.
DEPS := $(ROOT)/tools/install-deps.sh

.PHONY: all plugin test deps-cross deps-sim deps-wine sim clean

# Further targets (release, demo, fuzz, soak, bench...) live in mk/*.mk; each
# may add itself to ALL_STEPS, the steps of the default make, after the plugin.
ALL_STEPS :=
-include $(sort $(wildcard $(ROOT)/mk/*.mk))

all: plugin $(ALL_STEPS)
	@echo "The plugin is at $(WIN64)/Brassfit.asi"

deps-cross:
	@$(DEPS) cross

deps-sim:
	@$(DEPS) sim

deps-wine:
	@$(DEPS) wine

plugin: deps-cross
	@cmake -S $(ROOT) -B $(WIN64) -DCMAKE_TOOLCHAIN_FILE=$(ROOT)/cmake/toolchain-mingw64.cmake \
		-DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
	@cmake --build $(WIN64) -j $(JOBS)

sim: deps-sim
	@cmake -S $(ROOT) -B $(SIM) -DCMAKE_BUILD_TYPE=Debug -DBRASSFIT_WIN64_DIR=$(WIN64) >/dev/null
	@cmake --build $(SIM) -j $(JOBS)

test: plugin sim deps-wine
	@ctest --test-dir $(SIM) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
