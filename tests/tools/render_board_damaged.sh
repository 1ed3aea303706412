#!/bin/sh
# render-board on damaged files: a board cut short is repaired and drawn, each repair
# printed; a game cut short is refused, naming the section that stopped its reading.
#   render_board_damaged.sh RENDER-BOARD DIR
set -u
render=$1
dir=$2
fail() {
  echo "render_board_damaged: $*" >&2
  exit 1
}
rm -rf "$dir"
"$render" --drawn-set "$dir" > /dev/null || fail "cannot write the drawn set into $dir"

# The board loses its last hundred bytes: a counted section runs out, is ended and reported.
head -c -100 "$dir/DRAWNMAP.MAP" > "$dir/cut" && mv "$dir/cut" "$dir/DRAWNMAP.MAP" || fail "cannot cut the board"
out=$("$render" "$dir/DRAWN.OPS" "$dir/board.png" 1 2>&1) || fail "the repaired board was not drawn: $out"
echo "$out" | grep -q "DRAWNMAP.MAP: [A-Z]*: Will try to correct the error" || fail "no repair printed: $out"

# The game loses its last ten bytes, which lie inside its last block, the second status dots.
head -c -10 "$dir/DRAWN.OPS" > "$dir/CUT.OPS" || fail "cannot cut the game"
if out=$("$render" "$dir/CUT.OPS" "$dir/cut.png" 1 2>&1); then fail "a game cut short was drawn: $out"; fi
echo "$out" | grep -q "cannot decode .*CUT.OPS: section STATUS DOTS failed" || fail "the failed section is not named: $out"
[ ! -e "$dir/cut.png" ] || fail "a picture was written for a game that cannot be read"
echo "render_board_damaged: the repairs and the failed section are printed"
