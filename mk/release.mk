# make release: dist/Brassfit-<version>.zip, the package players download.
.PHONY: release deps-release
deps-release:
	@$(DEPS) release

release: plugin deps-release
	@bash $(ROOT)/tools/make-release.sh $(WIN64) $(ROOT)/dist

# The reproducibility test packs the release twice.
test: deps-release

ALL_STEPS += release
