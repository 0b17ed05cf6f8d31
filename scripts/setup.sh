#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Velaro needs.
# Quick and quiet when everything is already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ ccache pkg-config
  qt6-base-dev qt6-image-formats-plugins libqt6svg6
  libicu-dev libplist-dev libxml2-dev libxml2-utils zlib1g-dev
  libglib2.0-dev libgsf-1-dev libgif-dev
  # Whether a compositor runs, for the shape of popovers and menus.
  libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  # Independent readers the tests check our exports with.
  python3-icalendar python3-dateutil xsltproc planner-data poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
