#!/usr/bin/env bash
# Measures the game's real window under Xvfb beside Aisleriot and KPatience (Klondike, 540 x 960) and prints the
# comparison table. Installs what it needs with apt. Usage: bench/peers/compare.sh [--runs N] [--game PATH] [--shots DIR]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"

PACKAGES=(xvfb xauth xdotool aisleriot kpat dbus dbus-x11 python3 python3-xlib heaptrack)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "compare: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

game="$root/build/default/src/cardeloom"
for ((i = 1; i <= $#; i++)); do
  if [ "${!i}" = "--game" ]; then j=$((i + 1)); game="${!j}"; fi
done
if [ ! -x "$game" ]; then
  echo "compare: building the game ($game is missing)"
  (cd "$root" && cmake --preset default >/dev/null && cmake --build --preset default -j 4 --target cardeloom)
fi

# The system Python: python3-xlib is installed for it, not for any other interpreter on the PATH.
exec /usr/bin/python3 "$here/compare.py" --game "$game" "$@"
