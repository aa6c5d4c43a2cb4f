#!/usr/bin/env bash
# Configures and builds the program, the command-line tool and the tests into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
# Outside data (the offline dictionary's sources): without it the program
# still builds and runs, and looks words up on the web only.
bash scripts/fetch-data.sh build/sources || echo "build: some outside data could not be fetched (see above)" >&2
cmake --build build -j"$(nproc)"
