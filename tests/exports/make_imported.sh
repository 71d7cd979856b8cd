#!/usr/bin/env bash
# Pins what tarvoc-import says on each export, as imported/NAME: its report
# for "tarvoc-import NAME list.txt", then "status N". Review the diff before
# committing: each line is a claim about what the export holds.
# Usage: tests/exports/make_imported.sh path/to/tarvoc-import
set -euo pipefail
import=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for f in "$here"/*.txt "$here"/*.tsv "$here"/*.csv "$here"/workbooks/*; do
  name=$(basename "$f")
  case $name in *.sheet.csv) continue ;; esac
  cp "$f" "$work/$name"
  status=0
  (cd "$work" && "$import" "$name" list.txt) > "$here/imported/$name" || status=$?
  echo "status $status" >> "$here/imported/$name"
  rm -f "$work/$name" "$work/list.txt"
done
