#!/usr/bin/env bash
# Installs the Debian 12 packages Dunel needs to build, run and test, when they are missing.
# Safe to run again: it only calls apt when something is not installed yet.
set -euo pipefail

packages=(
  # compiler and build
  g++ cmake ninja-build pkg-config
  # windows, tray, network, Hijri calendar of the toolkit
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
  # the toolkit's own texts (standard buttons, file dialog) in the program's languages
  qt6-translations-l10n
  # movie control (Qt Quick scenes in a widget)
  qt6-declarative-dev qt6-declarative-dev-tools qml6-module-qtquick qml6-module-qtquick-window
  qml6-module-qtquick-shapes qml6-module-qtqml-workerscript libgl1-mesa-dri
  # the update check's download (libcurl over OpenSSL, the system's certificates); the test's own
  # certificate authority
  libcurl4-openssl-dev libssl-dev ca-certificates openssl
  # sound output (the sound server's client library) and sound file decoding
  libpulse-dev libsndfile1-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the sanitized test run (./scripts/test.sh --sanitize)
  libasan8 libubsan1
  # finding the program's window and writing its settings when its figures are measured
  # (bench/program_figures.sh); the reference year tables (engine/tests/reference)
  xdotool bc python3
  # headless runs, tray checks, screenshots
  xvfb xauth trayer x11-apps imagemagick
  # fonts so that Arabic and Latin texts render under a bare X server
  fonts-dejavu-core fonts-noto-core
  # flag bitmaps of the language menu, placeholder athan tones
  famfamfam-flag-png sox lame
  # a private sound server with a null sink, and its clients (pacat, paplay, pactl), for the playback
  # tests and measurements
  pulseaudio pulseaudio-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
