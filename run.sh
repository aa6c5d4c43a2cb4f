#!/usr/bin/env bash
# Sets up what is missing, builds, lays out the data folder and starts LumoHanZi.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh run
bash scripts/build.sh
exec build/bin/LumoHanZi "$@"
