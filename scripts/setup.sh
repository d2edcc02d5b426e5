#!/bin/sh
# Installs the Debian packages that the build and the tests need, then
# configures the build folder. Quick when everything is already there.
set -eu
cd "$(dirname "$0")/.."

PACKAGES="build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libjpeg62-turbo-dev libpodofo-dev zlib1g-dev libgif-dev
  libgtest-dev googletest libxcb1-dev
  poppler-utils qpdf php-cli libfontconfig-dev fonts-liberation xvfb xauth xdotool x11-apps openbox locales sqlite3 time python3-xlrd python3-html5lib"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

if [ -n "$missing" ]; then
  echo "Installing:$missing"
  if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  # shellcheck disable=SC2086
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
fi

if [ ! -f build/build.ninja ]; then
  cmake --preset default
fi
