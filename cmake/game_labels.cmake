# The game's data the simulated world answers from (sim/data/*.tsv: the
# component, finish and upgrade names in its thirteen languages, each
# weapon's tint count, its liveries, the Mk II weapons' muzzles and barrels
# and their camos' colours) goes into both hosts as strings, so that neither
# host, the stand-in under Wine included, reads a file for it.
# BRASSFIT_GAME_LABEL_SOURCES: the sources that hold and read them.
set(BRASSFIT_GAME_LABEL_SOURCES ${PROJECT_SOURCE_DIR}/sim/game_labels.cpp ${PROJECT_SOURCE_DIR}/sim/game_data.cpp)
foreach(data component_names:ComponentNamesTsv finish_names:FinishNamesTsv tints:TintsTsv liveries:LiveriesTsv
             upgrades:UpgradesTsv livery_colours:LiveryColoursTsv upgrade_names:UpgradeNamesTsv)
    string(REPLACE ":" ";" data ${data})
    list(GET data 0 name)
    list(GET data 1 BRASSFIT_DATA_SYMBOL)
    set(BRASSFIT_DATA_FILE ${name}.tsv)
    set(tsv ${PROJECT_SOURCE_DIR}/sim/data/${BRASSFIT_DATA_FILE})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tsv})
    file(READ ${tsv} BRASSFIT_DATA_BYTES)
    configure_file(${PROJECT_SOURCE_DIR}/sim/data/data_file.cpp.in ${CMAKE_BINARY_DIR}/${name}.cpp @ONLY)
    list(APPEND BRASSFIT_GAME_LABEL_SOURCES ${CMAKE_BINARY_DIR}/${name}.cpp)
endforeach()
