# make demo: runs the demo session (demo/menu_session.scn) in the simulated
# host, prints what happened frame by frame and draws it under build/demo/,
# with the menu scaled (demo/menu_scale.scn), in three languages
# (demo/menu_languages.scn), with the weapon's finish (demo/menu_finish.scn)
# with a Mk II weapon's upgrades (demo/menu_upgrades.scn) and with the rows
# that fit the weapon in hand (demo/menu_dim.scn).
# Its own build folder, without the sanitizers the tests use.
DEMO_SIM := $(BUILD)/demo-sim
DEMO_OUT := $(BUILD)/demo
DEMO_SCENARIO := $(ROOT)/demo/menu_session.scn
DEMO_PREVIEW := $(DEMO_SIM)/brassfit-preview
DEMO_SCALE := $(ROOT)/demo/menu_scale.scn
DEMO_LANGUAGES := $(ROOT)/demo/menu_languages.scn
DEMO_FINISH := $(ROOT)/demo/menu_finish.scn
DEMO_UPGRADES := $(ROOT)/demo/menu_upgrades.scn
DEMO_DIM := $(ROOT)/demo/menu_dim.scn

.PHONY: demo
demo: deps-sim
	@cmake -S $(ROOT) -B $(DEMO_SIM) -DCMAKE_BUILD_TYPE=Release -DBRASSFIT_SANITIZE=OFF >/dev/null
	@cmake --build $(DEMO_SIM) -j $(JOBS) --target brassfit-preview >$(DEMO_SIM)/build.log 2>&1 \
		|| { cat $(DEMO_SIM)/build.log; exit 1; }
	@rm -rf $(DEMO_OUT)
	@$(DEMO_PREVIEW) $(DEMO_SCENARIO) --size 1280x720 --story --sequence $(DEMO_OUT)/frames \
		--sheet $(DEMO_OUT)/menu-session-sheet.png --frame grip-attached --out $(DEMO_OUT)/grip-attached-1280x720.png
	@$(DEMO_PREVIEW) $(DEMO_SCENARIO) --size 1920x1080 --frame grip-attached \
		--out $(DEMO_OUT)/grip-attached-1920x1080.png >/dev/null
	@$(DEMO_PREVIEW) $(DEMO_SCALE) --scenario menu-unscaled --size 1920x1080 --frame menu \
		--out $(DEMO_OUT)/menu-1920x1080-unscaled.png >/dev/null
	@$(DEMO_PREVIEW) $(DEMO_SCALE) --scenario menu-scaled --size 1920x1080 --frame menu \
		--out $(DEMO_OUT)/menu-1920x1080-scaled.png >/dev/null
	@$(DEMO_PREVIEW) $(DEMO_SCALE) --scenario menu-scaled --size 3840x2160 --frame menu \
		--out $(DEMO_OUT)/menu-3840x2160-scaled.png >/dev/null
	@for language in german russian japanese; do \
		$(DEMO_PREVIEW) $(DEMO_LANGUAGES) --scenario menu-in/$$language --frame named \
			--out $(DEMO_OUT)/menu-$$language-1280x720.png >/dev/null || exit 1; \
	done
	@for language in english russian; do \
		$(DEMO_PREVIEW) $(DEMO_FINISH) --scenario finish-in/$$language --frame tint \
			--out $(DEMO_OUT)/menu-finish-$$language-1280x720.png >/dev/null || exit 1; \
	done
	@for language in english japanese; do \
		$(DEMO_PREVIEW) $(DEMO_UPGRADES) --scenario upgrades-in/$$language --frame colour \
			--out $(DEMO_OUT)/menu-upgrades-$$language-1280x720.png >/dev/null || exit 1; \
	done
	@$(DEMO_PREVIEW) $(DEMO_DIM) --scenario dim-pistol --frame dim \
		--out $(DEMO_OUT)/menu-dim-english-1280x720.png >/dev/null
	@$(DEMO_PREVIEW) $(DEMO_DIM) --scenario dim-carbine-in-russian --frame colour \
		--out $(DEMO_OUT)/menu-dim-russian-1280x720.png >/dev/null
	@echo "Demo pictures: $(DEMO_OUT)/menu-session-sheet.png (the session), $(DEMO_OUT)/frames/ (every change),"
	@echo "  $(DEMO_OUT)/grip-attached-1280x720.png and -1920x1080.png (the menu after the grip went on),"
	@echo "  $(DEMO_OUT)/menu-1920x1080-unscaled.png, -scaled.png and menu-3840x2160-scaled.png (ScaleWithScreen),"
	@echo "  $(DEMO_OUT)/menu-german-1280x720.png, -russian- and -japanese- (GameLanguage),"
	@echo "  $(DEMO_OUT)/menu-finish-english-1280x720.png and -russian- (Finish),"
	@echo "  $(DEMO_OUT)/menu-upgrades-english-1280x720.png and -japanese- (Upgrades),"
	@echo "  $(DEMO_OUT)/menu-dim-english-1280x720.png and -russian- (DimNoFit)"

ALL_STEPS += demo
