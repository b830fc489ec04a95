# The game's texts of the components' names in its thirteen languages
# (sim/data/component_names.tsv) go into the simulated world of both hosts
# as one string, so that neither host, the stand-in under Wine included,
# reads a file for them. BRASSFIT_GAME_LABEL_SOURCES: the sources that hold them.
set(BRASSFIT_COMPONENT_NAMES_TSV ${PROJECT_SOURCE_DIR}/sim/data/component_names.tsv)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${BRASSFIT_COMPONENT_NAMES_TSV})
file(READ ${BRASSFIT_COMPONENT_NAMES_TSV} BRASSFIT_COMPONENT_NAMES)
configure_file(${PROJECT_SOURCE_DIR}/sim/data/component_names.cpp.in ${CMAKE_BINARY_DIR}/component_names.cpp @ONLY)
set(BRASSFIT_GAME_LABEL_SOURCES ${PROJECT_SOURCE_DIR}/sim/game_labels.cpp ${CMAKE_BINARY_DIR}/component_names.cpp)
