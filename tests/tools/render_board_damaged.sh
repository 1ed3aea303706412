#!/bin/sh
# render-board on damaged and hostile files: a board cut short is repaired and drawn, each
# repair printed; a game cut short is refused, naming the section that stopped its reading;
# pictures of a few bytes that declare giants are refused as the program refuses them.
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
# A run-length BMP of 64 bytes declaring 8000 by 8000 pixels (256 MB once decoded), all
# of one colour: as the whole-board picture and as the title overlay of a board some
# hundreds of pixels wide, both are refused, the refusal printed, and the board drawn.
giant() {
  printf 'BM\100\000\000\000\000\000\000\000\076\000\000\000\050\000\000\000' > "$1"
  printf '\100\037\000\000\100\037\000\000\001\000\010\000\001\000\000\000\002\000\000\000' >> "$1"
  printf '\304\016\000\000\304\016\000\000\002\000\000\000\000\000\000\000' >> "$1"
  printf '\000\000\000\000\377\377\377\000\000\001' >> "$1"
}
giant "$dir/DRAWN-Z1.BMP" && giant "$dir/TITLE-L1.BMP" || fail "cannot write the giant pictures"
[ "$(wc -c < "$dir/TITLE-L1.BMP")" -eq 64 ] || fail "the giant picture is not 64 bytes"
out=$("$render" "$dir/DRAWN.OPS" "$dir/giants.png" 1 2>&1) || fail "the board with giant pictures was not drawn: $out"
echo "$out" | grep -q "Bitmap not loaded: DRAWN-Z1.BMP (8000 x 8000 pixels) is far larger than what it is drawn for" ||
  fail "the giant whole-board picture was not refused: $out"
echo "$out" | grep -q "Bitmap not loaded: TITLE-L1.BMP (8000 x 8000 pixels) is far larger than what it is drawn for" ||
  fail "the giant overlay was not refused: $out"
echo "render_board_damaged: the repairs, the failed section and the refused pictures are printed"
