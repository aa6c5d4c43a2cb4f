#!/usr/bin/env bash
# The quality gate: builds the logic libraries, their tests and the fuzz
# targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer into
# build-check/, then runs the tests and a short, fixed fuzz run of each
# target. Any sanitizer report fails.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build-check/build.ninja ]; then
  CC=clang CXX=clang++ cmake -S . -B build-check -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DLUMO_LOGIC_ONLY=ON -DLUMO_FUZZ=ON
fi
cmake --build build-check -j"$(nproc)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-check --output-on-failure "$@"
