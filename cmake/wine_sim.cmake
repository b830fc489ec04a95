# The scenario corpus against the built DLL: brassfit-standin.exe from the
# cross build folder runs it under Wine with a private prefix. Each Wine test
# boots its own prefix (up to 20 s here), then runs in a few seconds: 25 s
# at most here; tests/wine/wine_prefix.sh and run_wine_scenarios.sh bound
# their steps to end under these timeouts with the step named.
if(BRASSFIT_WIN64_DIR)
    add_test(NAME scenarios_wine
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/wine/run_wine_scenarios.sh ${BRASSFIT_WIN64_DIR}
                     ${PROJECT_SOURCE_DIR}/tests/scenarios)
    set_tests_properties(scenarios_wine PROPERTIES TIMEOUT 300)
endif()
# The same corpus against the clang-cl DLL, run by the same stand-in.
if(BRASSFIT_WIN64_DIR AND BRASSFIT_CLANG_CL_DIR)
    add_test(NAME scenarios_wine_clang_cl
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/wine/run_wine_scenarios.sh
                     --plugin ${BRASSFIT_CLANG_CL_DIR}/Brassfit.asi ${BRASSFIT_WIN64_DIR}
                     ${PROJECT_SOURCE_DIR}/tests/scenarios)
    set_tests_properties(scenarios_wine_clang_cl PROPERTIES TIMEOUT 300)
endif()

# The stand-in ScriptHookV.dll exports exactly the names the plugin imports.
if(BRASSFIT_WIN64_DIR)
    add_test(NAME standin_exports_the_plugins_imports
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/wine/check_standin_exports.sh ${BRASSFIT_WIN64_DIR}
                     ${PROJECT_SOURCE_DIR}/src/platform/scripthookv.def)
endif()

# The stand-in's own rules, each broken by liar-plugin.dll: it must catch them.
if(BRASSFIT_WIN64_DIR)
    add_test(NAME standin_catches_rule_breaks
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/wine/run_wine_scenarios.sh --plugin liar-plugin.dll
                     ${BRASSFIT_WIN64_DIR} ${PROJECT_SOURCE_DIR}/tests/hosts/honesty.scn)
    set_tests_properties(standin_catches_rule_breaks PROPERTIES TIMEOUT 300)
endif()
