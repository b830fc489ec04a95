#!/usr/bin/env bash
# check_layers.sh refuses an include that goes up the order, and says which:
# the fixture in layers/ is a two-floor house whose ground floor includes a
# file of the top floor, beside includes that are allowed.
set -u
here=$(cd "$(dirname "$0")" && pwd)
output=$(bash "$here/check_layers.sh" "$here/layers" "$here/layers/order.md")
status=$?
expected='src/ground/beep.h includes "src/top/loop.h", which is above src/ground in the order'
if [ "$status" -eq 0 ]; then
    echo "check_layers.sh passed a house with an include that goes up:"
    printf '%s\n' "$output"
    exit 1
fi
if [ "$output" != "$expected" ]; then
    echo "check_layers.sh failed with other words than the one fault's:"
    printf '%s\n' "$output"
    exit 1
fi
echo "refused, naming the file and its include: $output"
