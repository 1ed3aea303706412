#!/bin/sh
# The tools and the program in a folder named in Cyrillic, as a Russian desktop names the
# user's own: make-fixtures writes its set there, render-board draws it from there, and
# the program run from a copy of the staged folder there writes its settings beside
# itself, not into a folder of question marks it makes.
#   script_folder_test.sh WORK MAKE-FIXTURES RENDER-BOARD RUN-FOLDER-SCRIPT STAGE STAGE-LIST
set -u
work=$1
make_fixtures=$2
render_board=$3
run_folder=$4
stage=$5
stage_list=$6
folder="$work/кир"
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
rm -rf "$work"
mkdir -p "$work"

"$make_fixtures" "$folder/plain" > "$work/make.out" 2>&1 || fail "make-fixtures ended with $?: $(cat "$work/make.out")"
[ -f "$folder/plain/TESTGAME.OPS" ] || fail "make-fixtures wrote no game into $folder/plain"
QT_QPA_PLATFORM=offscreen "$render_board" "$folder/plain/TESTGAME.OPS" "$folder/board.png" 1 > "$work/render.out" 2>&1 ||
  fail "render-board ended with $?: $(cat "$work/render.out")"
[ -s "$folder/board.png" ] || fail "render-board drew nothing"

# The program: its preferences are written at start-up when there are none.
sh "$run_folder" "$stage" "$stage_list" "$folder/stage" || fail "the program folder could not be made"
(unset VEXILLO_HOME; cd "$work" && QT_QPA_PLATFORM=offscreen exec "$folder/stage/vexillo" > "$work/run.out" 2>&1) &
program=$!
tries=0
while [ ! -f "$folder/stage/VXO_DFLT.LST" ] && [ "$tries" -lt 600 ] && kill -0 "$program" 2>/dev/null; do
  sleep 0.1
  tries=$((tries + 1))
done
kill "$program" 2>/dev/null
wait "$program" 2>/dev/null
[ -f "$folder/stage/VXO_DFLT.LST" ] || fail "the program wrote no preferences beside itself: $(cat "$work/run.out")"

lost=$(find "$work" -name '*\?*')
[ -z "$lost" ] || fail "a name lost its letters: $lost"

[ "$failures" -eq 0 ] || exit 1
echo "the tools and the program work in a folder named in Cyrillic"
