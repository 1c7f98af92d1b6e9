#!/usr/bin/env bash
# Builds the program folder build/Dunel and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
if [ -x build/Dunel/dunel ]; then
  exec build/Dunel/dunel
fi
echo "The program folder is built at build/Dunel (data files in build/Dunel/Dat)."
echo "The program's windows are not built yet, so there is nothing to start."
