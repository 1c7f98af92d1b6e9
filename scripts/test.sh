#!/usr/bin/env bash
# Builds everything and runs every test through CTest. Exits non-zero when a test fails.
#   --sanitize  builds into build-asan/ with AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer
#               and runs the tests there; any report fails its test. Benchmarks are not built.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--sanitize" ]; then
  shift
  ./scripts/install-deps.sh
  sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  # The sanitized Kelvantor is not registered for the user: the program of build/ keeps its own.
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUNEL_BUILD_BENCH=OFF \
    -DDUNEL_REGISTER_KELVANTOR=OFF -DCMAKE_CXX_FLAGS="$sanitizers" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers" >/dev/null
  cmake --build build-asan --parallel "$(nproc)"
  cd build-asan
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:${ASAN_OPTIONS:-}" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}" \
    ctest --output-on-failure --parallel "$(nproc)" "$@"
  exit
fi
./scripts/build.sh
cd build
ctest --output-on-failure --parallel "$(nproc)" "$@"
