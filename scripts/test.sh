#!/usr/bin/env bash
# Builds everything and runs every test through CTest. Exits non-zero when a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
cd build
ctest --output-on-failure --parallel "$(nproc)" "$@"
