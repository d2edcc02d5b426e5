#!/bin/sh
# Sets up, builds and starts the designer.
set -eu
cd "$(dirname "$0")"
scripts/setup.sh
cmake --build build --target Formacet
exec build/apps/Formacet/Formacet "$@"
