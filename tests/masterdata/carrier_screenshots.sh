#!/bin/sh
# Screenshots of the carrier road under Xvfb: the login, a new carrier typed and
# saved on the carrier form, then a new vehicle whose owner is made in place
# (F11 on the owner's code, "&Novo" in the carrier search, the quick form) and
# the vehicle form with it. Usage: carrier_screenshots.sh [build dir] [out dir]
set -eu
SRC=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:-$SRC/build}
OUT=${2:-/tmp/orvane-screens-carrier}
command -v xvfb-run >/dev/null || { echo "carrier_screenshots: xvfb-run is missing (scripts/install-deps)" >&2; exit 1; }
DB=$(mktemp -d /tmp/orvane-screens-db.XXXXXX)
chmod 0777 "$DB"
mkdir -p "$OUT"
cmake --build "$BUILD" -j3 --target test_masterdata_view orvane-dbinit
DBINIT=$(find "$BUILD" -name orvane-dbinit -type f | head -n 1)
export ORVANE_TEST_DIR="$DB" TZ=America/Sao_Paulo ORVANE_ADMIN_PASSWORD=teste-admin ISC_USER= ISC_PASSWORD=
export ORVANE_SOURCE_DIR="$SRC" XDG_CONFIG_HOME="$DB/config"
"$DBINIT" --template "$DB/template.fdb"
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb ORVANE_SCREENSHOT_DIR="$OUT" \
  "$BUILD/tests/masterdata/test_masterdata_view" --gtest_filter='*ALoginACarrierAndAVehicleWhoseOwnerComesFromF11Novo*'
rm -rf "$DB"
ls -l "$OUT"
