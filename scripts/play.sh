#!/bin/sh
# Sets up a Debian 12 machine, builds the program and starts it from the
# folder that holds data/ (it reads "data/..." and keeps its save file there).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_TESTS=OFF
cmake --build "$root/build" -j "$(nproc)"
cd "$root"
exec "$root/build/src/app/quorvane"
