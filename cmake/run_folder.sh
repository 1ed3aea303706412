#!/bin/sh
# Makes, or brings up to date, the folder `make run` runs the program from:
#
#   run_folder.sh STAGE LIST FOLDER
#
# STAGE is the program folder the build stages and LIST its list of staged files
# (stage-files.txt), one path relative to STAGE a line. FOLDER lies outside the build, so
# that what the user keeps there outlives `make clean` and every rebuild: the games in its
# "Saved Games" and the settings files the program writes beside itself.
#
# The program and the files that live beside it are the build's own: each is copied again.
# The program file is put in place by a rename, so a copy of the program still running
# from the folder keeps its own. The demo game's files (those under "Saved Games/") are
# copied only where no file of that name is, so a game the user saved, under the demo's
# name too, is never written over. Nothing else in the folder is touched.
set -e
stage=$1
list=$2
folder=$3
if [ ! -d "$stage" ] || [ ! -f "$list" ] || [ -z "$folder" ]; then
  echo "usage: run_folder.sh STAGE LIST FOLDER" >&2
  exit 2
fi

mkdir -p "$folder/Saved Games"
while IFS= read -r name; do
  [ -n "$name" ] || continue
  target=$folder/$name
  case $name in
    "Saved Games/"*)
      [ -e "$target" ] || cp -p "$stage/$name" "$target"
      ;;
    *)
      mkdir -p "$(dirname "$target")"
      cp -p "$stage/$name" "$target.new-copy"
      mv -f "$target.new-copy" "$target"
      ;;
  esac
done < "$list"
