#!/usr/bin/env bash
# The running program's figures under a virtual X server with a tray host: time from start to the main
# window shown, resident memory after one minute, processor time over an idle span (default 600 s).
# The program runs from a copy of build/Dunel with settings for Mecca and its own registry store, so
# nothing of the user's is touched.
#   bench/program_figures.sh [idle-seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
IDLE=${1:-600}
for tool in Xvfb trayer xdotool python3; do
  command -v "$tool" >/dev/null || { echo "needs $tool (scripts/install-deps.sh)"; exit 1; }
done
[ -x build/Dunel/dunel ] || { echo "build first: scripts/build.sh"; exit 1; }

WORK=$(mktemp -d)
DISPLAY_NUMBER=$((90 + RANDOM % 100))
cleanup() {
  kill "${PROGRAM:-}" "${TRAY:-}" "${XSERVER:-}" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

cp -r build/Dunel "$WORK/Dunel"
mkdir -p "$WORK/config/dunel" "$WORK/runtime" && chmod 700 "$WORK/runtime"
python3 - "$WORK/Dunel/Dat/AI.DAT" <<'PY'
import struct, sys
# The packed settings record: Mecca (5183), zone +3, Fajr 18, standard Asr, English, alarm 06:30 on.
record = b' ' * 55 + struct.pack('<dd', 18.0, 1.0) + struct.pack('<7h', 0, 1, 1, 3, 1, 1, 5183)
record += struct.pack('<d', 3.0) + struct.pack('<2h', 78, 1)
open(sys.argv[1], 'wb').write(record + b'\0' * (128 - len(record)))
PY
printf 'Dunel registry 1\n\n[HKEY_LOCAL_MACHINE\\Software\\Dunel\\Settings]\n"Isha Dep Angle"="18"\n"ADD TO STARTUP"="0"\n"Language"="English"\n' \
  > "$WORK/config/dunel/registry"

export DISPLAY=:$DISPLAY_NUMBER
Xvfb "$DISPLAY" -screen 0 1280x800x24 >/dev/null 2>&1 & XSERVER=$!
sleep 1
trayer --edge top --align right --widthtype pixel --width 120 --height 28 >/dev/null 2>&1 & TRAY=$!
sleep 0.5

start=$(date +%s.%N)
XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/runtime" "$WORK/Dunel/dunel" >"$WORK/log" 2>&1 & PROGRAM=$!
until xdotool search --onlyvisible --name '^Dunel$' >/dev/null 2>&1; do sleep 0.01; done
shown=$(date +%s.%N)
printf 'start to main window shown: %.2f s (of which the program'"'"'s own waits: 1.5 s pause + 3 s notice)\n' \
  "$(echo "$shown - $start" | bc)"

sleep 60
echo "resident memory after one minute: $(awk '/VmRSS/ {print $2, $3}' /proc/$PROGRAM/status)"

ticks() { read -r -a s < /proc/$PROGRAM/stat; echo $(( s[13] + s[14] )); }
c0=$(ticks); t0=$(date +%s.%N)
sleep "$IDLE"
c1=$(ticks); t1=$(date +%s.%N)
hz=$(getconf CLK_TCK)
printf 'processor time over %d s idle: %.2f s = %.3f%% of one core\n' "$IDLE" \
  "$(echo "($c1 - $c0) / $hz" | bc -l)" "$(echo "100 * ($c1 - $c0) / $hz / ($t1 - $t0)" | bc -l)"
echo "resident memory at the end: $(awk '/VmRSS/ {print $2, $3}' /proc/$PROGRAM/status)"
