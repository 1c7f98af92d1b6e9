#!/usr/bin/env bash
# Builds everything and runs every test through CTest. Exits non-zero when a test fails.
#   --sanitize  builds the test programs listed below (or those of DUNEL_SANITIZE_TARGETS) into build-asan/
#               with AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer and runs their tests;
#               any report fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
# A test that skips itself fails the run: on a machine set up by scripts/install-deps.sh every test can
# run (the sound-device tests start their own PulseAudio server). DUNEL_ALLOW_SKIPS=1 lets skips pass on
# a machine that lacks what they need. Run in the build folder, after ctest.
fail_on_skips() {
  local skipped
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
}
if [ "${1:-}" = "--sanitize" ]; then
  shift
  ./scripts/install-deps.sh
  # The readers of stored files and outside input: the engine, the registry store, the component runtime,
  # the calendar server, the settings, text and place readers, the sound file reader and the update
  # check's download (with the other toolkit layers); the moon window, whose tests build the whole
  # program (about two minutes more on 2 cores); and the sound on a private sound server, alone and as
  # the athan plays it with its pop-up (about three minutes more on 2 cores, half of it their tests,
  # which play sound in real time). DUNEL_SANITIZE_TARGETS names other test programs to sanitize, e.g.
  # "app_tests export_update_tests".
  read -r -a targets <<< "${DUNEL_SANITIZE_TARGETS:-engine_tests registry_tests com_runtime_tests kelvantor_tests data_tests cregister_tests places_tests audio_tests sound_device_tests platform_toolkit_tests moon_tools_tests athan_tests}"
  sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  # -O1 -g1 builds much faster than the normal build's flags and still gives file and line in reports.
  # The sanitized Kelvantor is not registered for the user: the program of build/ keeps its own.
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=None -DDUNEL_BUILD_BENCH=OFF \
    -DDUNEL_REGISTER_KELVANTOR=OFF -DCMAKE_CXX_FLAGS="-O1 -g1 $sanitizers" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers" >/dev/null
  cmake --build build-asan --parallel "$(nproc)" --target "${targets[@]}"
  cd build-asan
  ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}" UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}" \
    ctest --output-on-failure --parallel "$(nproc)" --exclude-regex '_NOT_BUILT$' "$@"
  fail_on_skips
  exit
fi
./scripts/build.sh
cd build
ctest --output-on-failure --parallel "$(nproc)" "$@"

fail_on_skips
