#!/bin/sh
# Screenshots of the customer road under Xvfb: a new customer typed and saved on
# the customer form, the customer search finding it by a name with a quote, and
# the form showing it again. Usage: view_screenshots.sh [build dir] [out dir]
set -eu
SRC=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:-$SRC/build}
OUT=${2:-/tmp/orvane-screens}
DB=$(mktemp -d /tmp/orvane-screens-db.XXXXXX)
chmod 0777 "$DB"
mkdir -p "$OUT"
cmake --build "$BUILD" -j4 --target test_masterdata_view orvane-dbinit
DBINIT=$(find "$BUILD" -name orvane-dbinit -type f | head -n 1)
export ORVANE_TEST_DIR="$DB" TZ=America/Sao_Paulo ORVANE_ADMIN_PASSWORD=teste-admin ISC_USER= ISC_PASSWORD=
export ORVANE_SOURCE_DIR="$SRC" XDG_CONFIG_HOME="$DB/config"
"$DBINIT" --template "$DB/template.fdb"
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb ORVANE_SCREENSHOT_DIR="$OUT" \
  "$BUILD/tests/masterdata/test_masterdata_view" --gtest_filter='*ACustomerIsCreatedOnTheFormAndFoundAgain*'
rm -rf "$DB"
ls -l "$OUT"
