#!/bin/sh
# Sets up a Debian 12 machine, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test, the end-to-end ones under
# Xvfb; then builds everything once optimised, where the compiler finds
# warnings a debug build does not. Every build treats warnings as errors.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

build="$root/build-test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DQUORVANE_WERROR=ON -DQUORVANE_SANITIZE=ON \
    -DQUORVANE_GUI_TESTS=ON
cmake --build "$build" -j "$(nproc)"

# The desktop libraries keep allocations until exit; those are suppressed by
# library, never in our own code.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

cd "$build"
# The picture tests and the end-to-end tests need a display: everything runs
# inside one Xvfb whose screen is true colour, as OpenGL's visuals need.
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)"

# Every target, the tests and benchmarks included, built as a release; its
# tests are not run again.
release="$root/build-release"
cmake -S "$root" -B "$release" -DCMAKE_BUILD_TYPE=Release -DQUORVANE_WERROR=ON -DQUORVANE_GUI_TESTS=ON \
    -DQUORVANE_BENCHMARKS=ON
cmake --build "$release" -j "$(nproc)"

# The fuzz targets, briefly, from their seed corpora in tests/fuzz/corpus/;
# what they find goes to a scratch folder, never into the repository.
fuzz="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_WERROR=ON \
    -DQUORVANE_FUZZ=ON
cmake --build "$fuzz" -j "$(nproc)" --target fuzz_targets
for corpus in "$root"/tests/fuzz/corpus/*/; do
    target=$(basename "$corpus")
    scratch=$(mktemp -d)
    "$fuzz/tests/fuzz/$target" -runs=30000 -artifact_prefix="$fuzz/" "$scratch" "$corpus"
    rm -rf "$scratch"
done
