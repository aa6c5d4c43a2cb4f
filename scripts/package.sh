#!/usr/bin/env bash
# Builds the program and its Debian package: build/lumohanzi_<version>_amd64.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
bash scripts/build.sh
rm -f build/lumohanzi_*_amd64.deb
(cd build && cpack -G DEB)
ls build/lumohanzi_*_amd64.deb
