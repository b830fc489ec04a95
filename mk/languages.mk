# make languages: docs/languages.md anew, from the plugin's table of texts
# (src/words/texts.cpp) and the game's names (sim/data/component_names.tsv,
# finish_names.tsv, upgrade_names.tsv).
.PHONY: languages
languages: sim
	@$(SIM)/brassfit-languages --write $(ROOT)/docs/languages.md
	@echo "Wrote $(ROOT)/docs/languages.md"
