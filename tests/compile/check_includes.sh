#!/usr/bin/env bash
# The plugin's sources include no C or C++ library header but the two that
# every compiler ships freestanding: the DLL links no runtime that could
# stand behind any other, and clang-cl alone would still take a few (such
# as <limits.h> or <stdarg.h>) without a word.
# Usage: check_includes.sh SRC_DIR
set -u
src=${1:?usage: check_includes.sh SRC_DIR}
read=$(grep -rlE '^[[:space:]]*#[[:space:]]*include' "$src" | wc -l)
if [ "$read" -eq 0 ]; then
    echo "no source with an include under $src"
    exit 1
fi
others=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<' "$src" | grep -vE '<(stdint|stddef)\.h>')
if [ -n "$others" ]; then
    echo "library headers in the plugin's sources (only <stdint.h> and <stddef.h> may be included):"
    printf '%s\n' "$others"
    exit 1
fi
echo "$read sources read: no header but <stdint.h> and <stddef.h> from outside the project"
