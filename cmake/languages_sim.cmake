# brassfit-languages writes docs/languages.md from the plugin's own texts in
# the game's thirteen languages (make languages); the test fails while the
# page in the tree is not what the texts make now.
brassfit_host_executable(brassfit-languages ${PROJECT_SOURCE_DIR}/tools/languages/languages_doc.cpp)
add_test(NAME languages_page_is_current
         COMMAND brassfit-languages --check ${PROJECT_SOURCE_DIR}/docs/languages.md)
