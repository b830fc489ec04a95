# Robustness targets, each in its own build folder:
#   make fuzz    both fuzz targets for FUZZ_SECONDS each, side by side (clang, libFuzzer)
#   make soak    10 million frames of seeded play in an optimized build
#   make bench   per-frame costs (Google Benchmark) and instruction counts (callgrind)
# make test runs their quick forms: corpus replay, a short soak, the TSan run.

FUZZ_SECONDS ?= 300
SOAK_FRAMES ?= 10000000
PERF := $(BUILD)/perf

.PHONY: fuzz soak bench deps-fuzz deps-perf perf-build

deps-fuzz:
	@$(DEPS) fuzz

deps-perf:
	@$(DEPS) perf

fuzz: deps-fuzz
	@bash $(ROOT)/tests/fuzz/run_fuzz.sh $(BUILD)/fuzz $(FUZZ_SECONDS)

perf-build: deps-perf
	@cmake -S $(ROOT) -B $(PERF) -DCMAKE_BUILD_TYPE=Release -DBRASSFIT_SANITIZE=OFF \
		-DBRASSFIT_ROBUSTNESS=perf >/dev/null
	@cmake --build $(PERF) -j $(JOBS) --target brassfit_soak brassfit_bench brassfit_bench_count >/dev/null

soak: perf-build
	@time $(PERF)/brassfit_soak --frames $(SOAK_FRAMES) --seed 1

bench: perf-build plugin
	@bash $(ROOT)/bench/run_bench.sh $(PERF) 200 $(WIN64)/Brassfit.asi
