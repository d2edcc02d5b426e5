#!/bin/sh
# Builds and runs every benchmark, one after the other, each printing its
# goal and whether it is met. "--1m" also runs the sizes of 1,000,000
# records (and 100,000 for the PDF export); a default run stays short.
#   bench/run.sh [--1m] [build folder, default build]
set -u
cd "$(dirname "$0")/.."
large=""
if [ "${1:-}" = "--1m" ]; then
  large="--1m"
  shift
fi
build="${1:-build}"
benches="startup_bench build_bench canvas_bench objecttools_bench search_bench sort_bench chart_bench
  import_bench export_bench pdf_bench"
# shellcheck disable=SC2086
cmake --build "$build" -j3 --target $benches || exit 1
failed=0
# What the benchmarks say on standard error (the windowing system's notes,
# a failure's reason) goes to a log beside them.
log="$build/bench/run.log"
: >"$log"
for b in $benches; do
  echo "== $b"
  echo "== $b" >>"$log"
  case "$b" in
    search_bench|sort_bench|chart_bench|import_bench|export_bench) set -- $large ;;
    *) set -- ;;
  esac
  "$build/bench/$b" "$@" 2>>"$log" || { echo "$b ended with an error (see $log)"; failed=1; }
done
# The PDF export of 100,000 records and its peer's take some twelve minutes
# a pair here, so that size runs one pair of its own.
if [ -n "$large" ]; then
  echo "== pdf_bench --records 100000 1"
  echo "== pdf_bench --records 100000 1" >>"$log"
  "$build/bench/pdf_bench" --records 100000 1 2>>"$log" || { echo "pdf_bench ended with an error (see $log)"; failed=1; }
fi
echo "standard error of the benchmarks: $log"
exit $failed
