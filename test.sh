#!/usr/bin/env bash
# Sets up what is missing, builds and runs every test: the normal build first,
# then the sanitizer build with the short fuzz runs.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh test
bash scripts/build.sh
# Tests that read this data fail without it; the cause is named first.
bash scripts/check-data.sh --tests build >&2 || echo "test.sh: the tests that read the data above will fail." >&2
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure "$@"
bash scripts/check-build.sh "$@"
