#!/usr/bin/env bash
# Installs the Debian packages and the icon set that building Ninefold needs, saying which; does nothing when all are there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  cmake ninja-build g++ ccache mold clang-format pkg-config git
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libgles-dev libegl-dev libglm-dev libfreetype-dev
  libasio-dev libcurl4-openssl-dev libcpp-httplib-dev nlohmann-json3-dev libpugixml-dev libsqlite3-dev libzip-dev
  libssl-dev libfmt-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev libprotobuf-dev protobuf-compiler
  python3 python3-yaml python3-protobuf librsvg2-bin sox fonts-lxgw-wenkai npm xvfb xdotool imagemagick
)
# One query for all of them: ./play runs this at every start, and a query per package took half a second.
installed=" $(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null | awk '/install ok installed$/ {printf "%s ", $1}' || true) "
missing=()
for p in "${packages[@]}"; do
  # npm often comes with Node.js rather than from Debian's package: the command is what counts.
  if [ "$p" = npm ] && command -v npm >/dev/null; then continue; fi
  [[ "$installed" == *" $p "* ]] || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" = 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The icon set (CC BY 3.0) that the art recipes draw glyphs from.
icons="$root/build/npm/node_modules/@iconify-json/game-icons/icons.json"
if [ ! -f "$icons" ]; then
  echo "setup: fetching the game-icons set"
  mkdir -p "$root/build/npm"
  (cd "$root/build/npm" && npm install --silent --no-audit --no-fund @iconify-json/game-icons@1.2.4 >/dev/null)
fi
