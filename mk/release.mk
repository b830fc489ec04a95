# make release: dist/Brassfit-<version>.zip, the package players download.
RELEASE_PACKAGES := zip

.PHONY: release
release: plugin
	@$(ROOT)/tools/install-deps.sh $(RELEASE_PACKAGES)
	@bash $(ROOT)/tools/make-release.sh $(WIN64) $(ROOT)/dist

ALL_STEPS += release
