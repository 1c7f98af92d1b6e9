#!/usr/bin/env bash
# The running program's figures under a virtual X server with a tray host: time from start to the main
# window shown, resident memory after one minute, processor time over an idle span (default 600 s).
# The program runs from a copy of build/Dunel with settings for Mecca and its own registry store, so
# nothing of the user's is touched.
# --athan: also the processor time while the athan plays: the zone is chosen so that a prayer falls
# about two minutes after the start (among the zones where the year computes), and the sound goes to a
# private sound server with a null sink.
# --program FOLDER: measures another program folder (a copy of an older build) instead of build/Dunel.
#   bench/program_figures.sh [--athan] [--program FOLDER] [idle-seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
ATHAN=0
FOLDER=build/Dunel
while [ $# -gt 0 ]; do
  case $1 in
    --athan) ATHAN=1; shift ;;
    --program) FOLDER=${2:?--program needs a folder}; shift 2 ;;
    *) break ;;
  esac
done
IDLE=${1:-600}
for tool in Xvfb trayer xdotool python3; do
  command -v "$tool" >/dev/null || { echo "needs $tool (scripts/install-deps.sh)"; exit 1; }
done
[ -x "$FOLDER/dunel" ] || { echo "build first: scripts/build.sh"; exit 1; }
if [ "$ATHAN" = 1 ]; then
  for tool in pulseaudio pactl lame soxi; do
    command -v "$tool" >/dev/null || { echo "needs $tool (scripts/install-deps.sh)"; exit 1; }
  done
  [ -x build/bench/prayer_table ] || { echo "build first: scripts/build.sh"; exit 1; }
fi

# athan_zone YEAR DAY HH:MM:SS: prints the zone, nearest to 0, at which a prayer (sunrise is not announced)
# of that day at Mecca, with the settings written below, falls two minutes after HH:MM:SS and the year
# computes (at a zone where it fails, the program shows a modal error and announces nothing); fails when
# no zone does. At Mecca the year computes only at zones from about -1 to +6, so late in the evening no
# zone will do.
athan_zone() {
  python3 - "$@" <<'PY'
import subprocess, sys
year, day, clock = sys.argv[1], int(sys.argv[2]), sys.argv[3]
h, m, s = (int(x) for x in clock.split(":"))
target = h + (m + 2) / 60 + s / 3600
def table(zone):
    run = subprocess.run(["build/bench/prayer_table", year, "2142", "3983", repr(zone), "18", "18", "1"],
                         capture_output=True, text=True)
    if run.returncode != 0:
        return None
    for line in run.stdout.splitlines():
        cells = line.split(",")
        if cells[0] == str(day):
            return [float(cells[i]) for i in (1, 3, 4, 5, 6)]
    return None
base = table(3.0)
if base is None:
    sys.exit(1)
for zone in sorted((round(3 + target - t, 4) for t in base), key=abs):
    times = table(zone) if abs(zone) <= 12 else None
    if times and any(abs(t - target) < 1 / 60 for t in times):
        print(zone)
        sys.exit(0)
sys.exit(1)
PY
}

WORK=$(mktemp -d)
DISPLAY_NUMBER=$((90 + RANDOM % 100))
cleanup() {
  kill "${PROGRAM:-}" "${TRAY:-}" "${XSERVER:-}" "${SOUND:-}" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

cp -r "$FOLDER" "$WORK/Dunel"
mkdir -p "$WORK/config/dunel" "$WORK/runtime" && chmod 700 "$WORK/runtime"
ZONE=3
if [ "$ATHAN" = 1 ]; then
  # A prayer two minutes from now; one reading of the clock gives the year, the day and the time.
  ZONE=$(athan_zone $(date "+%Y %j %H:%M:%S")) ||
    { echo "no zone whose year computes brings a prayer to two minutes from now (so late in the evening); try later"; exit 1; }
  mkdir -p "$WORK/sound"
  HOME="$WORK/sound" XDG_RUNTIME_DIR="$WORK/sound" XDG_CONFIG_HOME="$WORK/sound" pulseaudio -n --daemonize=no \
    --use-pid-file=no --realtime=no --high-priority=no --disable-shm=yes --exit-idle-time=-1 --log-level=error \
    -L "module-null-sink sink_name=dunel_null" -L "module-native-protocol-unix auth-anonymous=1 socket=$WORK/sound/native" \
    >/dev/null 2>&1 & SOUND=$!
  until [ -S "$WORK/sound/native" ]; do sleep 0.1; done
  export PULSE_SERVER="unix:$WORK/sound/native"
fi
python3 - "$WORK/Dunel/Dat/AI.DAT" "$ZONE" <<'PY'
import struct, sys
# The packed settings record: Mecca (5183), the zone (+3 unless the athan is wanted), Fajr 18, standard
# Asr, the sound athan, English, alarm 06:30 on.
record = b' ' * 55 + struct.pack('<dd', 18.0, 1.0) + struct.pack('<7h', 0, 1, 1, 3, 1, 1, 5183)
record += struct.pack('<d', float(sys.argv[2])) + struct.pack('<2h', 78, 1)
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

if [ "$ATHAN" = 1 ]; then
  # Fajr plays its own recording: the shorter of the two bounds the span.
  lengths=()
  for recording in athan fagr_athan; do
    lame --quiet --decode "$WORK/Dunel/Athan/$recording.mp3" "$WORK/sound/$recording.wav"
    lengths+=("$(soxi -D "$WORK/sound/$recording.wav")")
  done
  span=$(python3 -c "print(max(1, int(min(${lengths[0]}, ${lengths[1]})) - 8))")
  # The athan is under way once the program's sound stream reaches the sound server.
  until [ -n "$(pactl list short sink-inputs 2>/dev/null)" ]; do
    sleep 0.05
    if [ "$(echo "$(date +%s.%N) - $shown > 300" | bc)" = 1 ]; then echo "no athan within 5 minutes"; exit 1; fi
  done
  read -r -a s < /proc/$PROGRAM/stat; a0=$(( s[13] + s[14] )); t0=$(date +%s.%N)
  sleep "$span"
  read -r -a s < /proc/$PROGRAM/stat; a1=$(( s[13] + s[14] )); t1=$(date +%s.%N)
  printf 'processor time while the athan plays (%d s): %.2f s = %.3f%% of one core\n' "$span" \
    "$(echo "($a1 - $a0) / $(getconf CLK_TCK)" | bc -l)" "$(echo "100 * ($a1 - $a0) / $(getconf CLK_TCK) / ($t1 - $t0)" | bc -l)"
  exit 0
fi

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
