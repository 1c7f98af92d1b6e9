#!/usr/bin/env bash
# Builds everything and runs every test through CTest. Exits non-zero when a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
cd build
ctest --output-on-failure --parallel "$(nproc)" "$@"

# A test that skips itself fails the run: on a machine set up by scripts/install-deps.sh every test can
# run (the sound-device tests start their own PulseAudio server). DUNEL_ALLOW_SKIPS=1 lets skips pass on
# a machine that lacks what they need.
skipped=$(awk '/^[0-9]+\/[0-9]+ Test: / { name = $3 } /^Skip regular expression found in output/ { print name }' \
  Testing/Temporary/LastTest.log)
if [ -n "$skipped" ]; then
  echo "Skipped tests:"
  echo "$skipped" | sed 's/^/  /'
  if [ "${DUNEL_ALLOW_SKIPS:-0}" != "1" ]; then
    echo "Tests were skipped: this fails the run unless DUNEL_ALLOW_SKIPS=1 allows skips." >&2
    exit 1
  fi
fi
