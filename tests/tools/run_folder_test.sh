#!/bin/sh
# The folder `make run` runs the program from keeps what the user made there (saved games,
# the demo game saved over, the settings files) when the program is staged again, and
# takes the program's own files anew:   run_folder_test.sh RUN_FOLDER_SCRIPT WORK
set -u
script=$1
work=$2
rm -rf "$work"
stage=$work/stage
folder="$work/a user's home/vexillo"
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
expect() {  # FILE TEXT: the file holds the text
  if [ ! -f "$1" ]; then
    fail "$1 is not there"
  elif [ "$(cat "$1")" != "$2" ]; then
    fail "$1 holds '$(cat "$1")', not '$2'"
  fi
}
stage_build() {  # VERSION: what a build of that version stages
  mkdir -p "$stage/help" "$stage/Saved Games"
  printf '#!/bin/sh\necho %s\n' "$1" > "$stage/vexillo"
  chmod +x "$stage/vexillo"
  echo "help $1" > "$stage/help/index.html"
  echo "tips $1" > "$stage/first time help.rtf"
  echo "demo $1" > "$stage/Saved Games/DEMO.OPS"
  echo "board $1" > "$stage/Saved Games/DEMO.MAP"
  printf '%s\n' vexillo help/index.html "first time help.rtf" "Saved Games/DEMO.OPS" "Saved Games/DEMO.MAP" \
    > "$work/stage-files.txt"
}

# The first run: everything is copied.
stage_build 1
sh "$script" "$stage" "$work/stage-files.txt" "$folder" || fail "the first run failed"
[ -x "$folder/vexillo" ] || fail "the program is not there to run"
expect "$folder/help/index.html" "help 1"
expect "$folder/Saved Games/DEMO.OPS" "demo 1"

# The user plays: saves the demo over, a game of his own, and the program writes its settings.
echo "my demo" > "$folder/Saved Games/DEMO.OPS"
echo "my game" > "$folder/Saved Games/MINE.OPS"
echo "prefs" > "$folder/VXO_DFLT.LST"
echo "recent" > "$folder/LASTGAME.LST"
rm "$folder/Saved Games/DEMO.MAP"

# make clean and a new build: the stage goes and comes back in a new version.
rm -rf "$stage"
stage_build 2
sh "$script" "$stage" "$work/stage-files.txt" "$folder" || fail "the second run failed"
expect "$folder/vexillo" "$(cat "$stage/vexillo")"
expect "$folder/help/index.html" "help 2"
expect "$folder/first time help.rtf" "tips 2"
expect "$folder/Saved Games/DEMO.OPS" "my demo"
expect "$folder/Saved Games/MINE.OPS" "my game"
expect "$folder/VXO_DFLT.LST" "prefs"
expect "$folder/LASTGAME.LST" "recent"
expect "$folder/Saved Games/DEMO.MAP" "board 2"  # a demo file the user removed comes back
[ -z "$(find "$folder" -name '*.new-copy')" ] || fail "a copy was left half done"

# Without its list nothing is copied and the run fails.
if sh "$script" "$stage" "$work/no-such-list" "$folder" 2>/dev/null; then fail "a run without the list succeeded"; fi

[ "$failures" -eq 0 ] || exit 1
echo "the run folder keeps the user's games and settings"
