#!/usr/bin/env bash
# Fails each system call that tarvoc-import makes on the file system, one
# occurrence at a time, with strace's fault injection: every run either
# writes the whole list (exit 0 or 1) or says why and leaves the list it
# would replace, and the export, as they were, with no file of its own left
# behind (exit -1); for a TAB export and for a workbook.
# Usage: tests/import_faults.sh path/to/tarvoc-import
set -u
here=$(cd "$(dirname "$0")" && pwd)
import=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'Word\tTranslation\n"la\nmaison"\tthe house\nchat\tcat\n' > e.txt
# A workbook is read whole, as an export is, and written the same way.
cp "$here/exports/workbooks/lo-clean.xlsx" e.xlsx
cp "$here/exports/workbooks/openpyxl-lesson-book.xlsx" book.xlsx
old_list=$'earlier\tlist\n'
tried=0
failures=0

# The export $export and the list it would replace, in run/.
setup() {
  rm -rf run && mkdir run
  cp "$export" run/
  printf '%s' "$old_list" > run/l.txt
}

# How often tarvoc-import calls $1 when run in run/ with the arguments after.
calls_of() {
  local call=$1
  shift
  (cd run && strace -qq -f -e trace="$call" -o ../calls "$import" "$@" > /dev/null)
  grep -c "^[0-9]* *$call(" calls
}

# Runs tarvoc-import in run/ with the arguments after $2, call $1 failing
# at its $2nd occurrence: its report in out and err, its exit in $status.
run_failing() {
  local call=$1 n=$2
  shift 2
  status=0
  (cd run && strace -qq -f -o /dev/null -e trace="$call" -e inject="$call:error=EIO:when=$n" "$import" "$@" \
    > ../out 2> ../err) || status=$?
}

for export in e.txt e.xlsx; do
  setup
  (cd run && "$import" "$export" l.txt > /dev/null)
  want=$(cat run/l.txt)
  export_bytes=$(od -c < "$export")
  for call in openat read fstat newfstatat write close rename fchmod unlink; do
    setup
    count=$(calls_of "$call" "$export" l.txt)
    for ((n = 1; n <= count; n++)); do
      setup
      run_failing "$call" "$n" "$export" l.txt
      # The loader's own calls: the program never ran.
      [ "$status" == 127 ] && continue
      tried=$((tried + 1))
      files=$(cd run && ls -A | tr '\n' ' ')
      ok=
      if [ "$status" -le 1 ] && [ "$(cat run/l.txt)" == "$want" ] && [ "$files" == "$export l.txt " ]; then
        ok=1
      elif [ "$status" == 255 ] && [ "$(cat run/l.txt)" == "${old_list%$'\n'}" ] && [ "$files" == "$export l.txt " ] &&
        grep -q 'error: ' out; then
        ok=1
      elif [ "$status" == 255 ] && [ "$(cat run/l.txt)" == "$want" ] && grep -q "can't write standard output" err; then
        ok=1  # the list is whole; its report is not
      fi
      [ "$(od -c < "run/$export")" == "$export_bytes" ] || ok=
      if [ -z "$ok" ]; then
        echo "FAIL: $export: $call #$n failing: exit $status, files $files"
        cat out err
        failures=$((failures + 1))
      fi
    done
  done
done

export=e.txt
want=$(printf 'la maison\tthe house\nchat\tcat')
# EPERM, as a sticky directory or an immutable file gives, says why too.
setup
(cd run && strace -qq -f -o /dev/null -e inject=rename:error=EPERM "$import" e.txt l.txt > ../out 2> ../err)
status=$?
tried=$((tried + 1))
if [ "$status" != 255 ] || ! grep -q "^error: can't write file - l.txt (permission denied)$" out; then
  echo "FAIL: a rename refused with EPERM: exit $status"
  cat out err
  failures=$((failures + 1))
fi
# A file size limit stops the run with SIGXFSZ at a write: no temporary
# file is left, and the list is whole or as it was.
setup
count=$(calls_of write e.txt l.txt)
for ((n = 1; n <= count; n++)); do
  setup
  # The shell's own word on the signal goes too.
  { (cd run && strace -qq -f -o /dev/null -e trace=write -e inject="write:signal=SIGXFSZ:when=$n" "$import" e.txt \
    l.txt > /dev/null 2>&1); } 2> /dev/null
  status=$?
  tried=$((tried + 1))
  files=$(cd run && ls -A | tr '\n' ' ')
  list_now=$(cat run/l.txt)
  if [ "$files" != "e.txt l.txt " ] || { [ "$list_now" != "$want" ] && [ "$list_now" != "${old_list%$'\n'}" ]; }; then
    echo "FAIL: SIGXFSZ at write #$n: exit $status, files $files"
    failures=$((failures + 1))
  fi
done

# The folder form: each sheet's list is whole or as it was, and no file of
# the program's own is left there.
folder_setup() {
  rm -rf run && mkdir -p run/lessons
  cp book.xlsx run/
  printf '%s' "$old_list" > run/lessons/Verben.txt
}
folder_setup
(cd run && "$import" book.xlsx lessons > /dev/null)
declare -A whole
for f in run/lessons/*; do whole[$(basename "$f")]=$(cat "$f"); done
for call in openat read write close rename fchmod unlink; do
  folder_setup
  count=$(calls_of "$call" book.xlsx lessons)
  for ((n = 1; n <= count; n++)); do
    folder_setup
    run_failing "$call" "$n" book.xlsx lessons
    [ "$status" == 127 ] && continue
    tried=$((tried + 1))
    ok=1
    for f in run/lessons/*; do
      name=$(basename "$f")
      [ -n "${whole[$name]+set}" ] || ok=
      [ "$(cat "$f")" == "${whole[$name]}" ] || { [ "$name" == Verben.txt ] && [ "$(cat "$f")" == "${old_list%$'\n'}" ]; } || ok=
    done
    [ "$status" -le 1 ] || { [ "$status" == 255 ] && grep -q 'error: ' out; } || grep -q "can't write standard output" err || ok=
    if [ -z "$ok" ]; then
      echo "FAIL: the folder form: $call #$n failing: exit $status, files $(ls -A run/lessons | tr '\n' ' ')"
      cat out err
      failures=$((failures + 1))
    fi
  done
done
echo "tarvoc-import under $tried failed calls: $failures outcomes broken"
[ "$failures" == 0 ]
