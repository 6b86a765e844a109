#!/bin/sh
# Pictures of the HR screens as a person sees them, under a virtual display of
# 1366x768: the time-clock screen with a month of days, the record forms and
# two of the searches, from the screen tests. Usage:
#   view_screenshots.sh [build dir] [out dir] [display number]
set -eu
SRC=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:-$SRC/build}
OUT=${2:-/tmp/orvane-screens-hr}
N=${3:-175}
DB=$(mktemp -d /tmp/orvane-screens-db.XXXXXX)
chmod 0777 "$DB"
mkdir -p "$OUT"
cmake --build "$BUILD" -j3 --target test_hr_view orvane-dbinit
DBINIT=$(find "$BUILD" -name orvane-dbinit -type f | head -n 1)
export ORVANE_TEST_DIR="$DB" TZ=America/Sao_Paulo ORVANE_ADMIN_PASSWORD=teste-admin ISC_USER= ISC_PASSWORD=
export ORVANE_SOURCE_DIR="$SRC" XDG_CONFIG_HOME="$DB/config"
"$DBINIT" --template "$DB/template.fdb"
Xvfb ":$N" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
trap 'kill $XVFB 2>/dev/null || true; rm -rf "$DB"' EXIT
sleep 1
DISPLAY=":$N" QT_QPA_PLATFORM=xcb ORVANE_SCREENSHOT_DIR="$OUT" "$BUILD/tests/hr/test_hr_view" || true
ls -l "$OUT"
