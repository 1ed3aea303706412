#!/bin/sh
# Every tool answers --help (or -h) with its usage on the standard output, and a command line
# it cannot take with its usage on the standard error and status 2; neither writes a file or
# a folder (make-fixtures once wrote its game set into a folder named "--help").
#   tools_usage_test.sh WORK MAKE-FIXTURES RENDER-BOARD FUZZ-REPLAY FUZZ-REPLAY-INSTALL
set -u
work=$1
make_fixtures=$2
render_board=$3
fuzz_replay=$4
fuzz_replay_install=$5
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# answers STATUS TOOL ARGS...: the tool, run in an empty folder, ends with STATUS, prints its
# usage on the stream STATUS calls for and nothing on the other, and leaves the folder empty.
answers() {
  want=$1
  tool=$2
  shift 2
  name="$(basename "$tool") $*"
  rm -rf "$work"
  mkdir -p "$work/run"
  (cd "$work/run" && exec "$tool" "$@" > ../out 2> ../err)
  status=$?
  if [ "$want" -eq 0 ]; then usage=$work/out other=$work/err; else usage=$work/err other=$work/out; fi
  [ "$status" -eq "$want" ] || fail "'$name' ended with status $status, not $want"
  grep -q '^usage: ' "$usage" || fail "'$name' printed no usage on $(basename "$usage"): $(cat "$usage")"
  [ ! -s "$other" ] || fail "'$name' printed on $(basename "$other"): $(cat "$other")"
  written=$(ls -A "$work/run")
  [ -z "$written" ] || fail "'$name' wrote $written"
}

answers 0 "$make_fixtures" --help
answers 0 "$make_fixtures" -h
answers 0 "$make_fixtures" --seeds --help
answers 2 "$make_fixtures"
answers 2 "$make_fixtures" --no-such-option
answers 2 "$make_fixtures" --no-such-option games
answers 2 "$make_fixtures" --largest
answers 2 "$make_fixtures" --seeds -seeds
answers 2 "$make_fixtures" games more-games
answers 0 "$render_board" --help
answers 0 "$render_board" GAME.OPS OUT.png --help
answers 2 "$render_board"
answers 2 "$render_board" --drawn-set
answers 2 "$render_board" --no-such-option games
answers 2 "$render_board" GAME.OPS OUT.png 4
answers 2 "$render_board" -GAME.OPS OUT.png 1
answers 0 "$fuzz_replay" --help
answers 2 "$fuzz_replay"
answers 2 "$fuzz_replay" no_such_reader FILE
answers 2 "$fuzz_replay" saved_game --no-such-option
answers 0 "$fuzz_replay_install" --help
answers 2 "$fuzz_replay_install"
answers 2 "$fuzz_replay_install" no_such_target FILE
answers 2 "$fuzz_replay_install" game_install --no-such-option

# The usage of a replay tool names what it can run.
answers 0 "$fuzz_replay" -h
grep -q ' saved_game' "$work/out" || fail "fuzz-replay's usage names no reader: $(cat "$work/out")"
answers 0 "$fuzz_replay_install" -h
grep -q ' game_install' "$work/out" || fail "fuzz-replay-install's usage names no target: $(cat "$work/out")"

[ "$failures" -eq 0 ] || exit 1
echo "tools_usage: every tool answers --help and a bad command line with its usage, and writes nothing"
