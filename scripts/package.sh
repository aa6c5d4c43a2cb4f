#!/usr/bin/env bash
# Builds the program and its Debian packages: build/lumohanzi_<version>_amd64.deb
# (the programs) and build/lumohanzi-data_<version>_all.deb (the data).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
bash scripts/build.sh
rm -f build/lumohanzi_*_amd64.deb build/lumohanzi-data_*_all.deb
(cd build && cpack -G DEB)
ls build/lumohanzi_*_amd64.deb build/lumohanzi-data_*_all.deb
