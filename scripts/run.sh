#!/usr/bin/env bash
# Builds the program folder build/Dunel (registering Kelvantor for the user) and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
exec build/Dunel/dunel
