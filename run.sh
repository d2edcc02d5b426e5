#!/bin/sh
# Sets up, builds and starts the designer (and builds the sample application).
set -eu
cd "$(dirname "$0")"
scripts/setup.sh
cmake --build build --target Formacet samples
exec build/apps/Formacet/Formacet "$@"
