#!/bin/sh
# Sets up, builds everything and runs every test.
set -eu
cd "$(dirname "$0")"
scripts/setup.sh
cmake --build build
QT_QPA_PLATFORM=offscreen ctest --preset default "$@"
