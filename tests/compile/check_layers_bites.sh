#!/usr/bin/env bash
# check_layers.sh refuses an include that goes up the order and a circle of
# units inside a folder, and says which: the fixture in layers/ is a
# two-floor house whose ground floor includes a file of the top floor and
# whose top floor has two units that include each other, beside includes
# that are allowed. Neither fault is in the first file read, and the circle
# is on its unit's second branch, after one that ends (the menu includes the
# label, then the row, which includes the menu), so the circle must be named
# without the finished branch.
set -u
here=$(cd "$(dirname "$0")" && pwd)
output=$(bash "$here/check_layers.sh" "$here/layers" "$here/layers/order.md")
status=$?
expected='src/ground/wait.h includes "src/top/loop.h", which is above src/ground in the order
src/top: the units menu -> row -> menu include each other around a circle'
if [ "$status" -eq 0 ]; then
    echo "check_layers.sh passed a house with an include that goes up and a circle:"
    printf '%s\n' "$output"
    exit 1
fi
if [ "$output" != "$expected" ]; then
    echo "check_layers.sh failed with other words than the two faults':"
    printf '%s\n' "$output"
    exit 1
fi
echo "refused, naming the file and its include, and the circle:"
printf '%s\n' "$output"
