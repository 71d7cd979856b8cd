#!/usr/bin/env bash
# Fails each system call that tarvoc-import makes on the file system, one
# occurrence at a time, with strace's fault injection: every run either
# writes the whole list (exit 0 or 1) or says why and leaves the list it
# would replace, and the export, as they were, with no file of its own left
# behind (exit -1).
# Usage: tests/import_faults.sh path/to/tarvoc-import
set -u
import=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export_bytes=$'Word\tTranslation\n"la\nmaison"\tthe house\nchat\tcat\n'
old_list=$'earlier\tlist\n'
setup() {
  rm -rf run && mkdir run
  printf '%s' "$export_bytes" > run/e.txt
  printf '%s' "$old_list" > run/l.txt
}
setup
(cd run && "$import" e.txt l.txt > /dev/null)
want=$(cat run/l.txt)
tried=0
failures=0
for call in openat read fstat newfstatat write close rename fchmod unlink; do
  setup
  count=$(cd run && strace -qq -f -e trace="$call" -o ../calls "$import" e.txt l.txt > /dev/null; grep -c "^[0-9]* *$call(" ../calls)
  for ((n = 1; n <= count; n++)); do
    setup
    status=0
    (cd run && strace -qq -f -o /dev/null -e trace="$call" -e inject="$call:error=EIO:when=$n" "$import" e.txt l.txt > ../out 2> ../err) ||
      status=$?
    # The loader's own calls: the program never ran.
    [ "$status" == 127 ] && continue
    tried=$((tried + 1))
    files=$(cd run && ls -A | tr '\n' ' ')
    export_now=$(cat run/e.txt)
    ok=
    if [ "$status" -le 1 ] && [ "$(cat run/l.txt)" == "$want" ] && [ "$files" == "e.txt l.txt " ]; then
      ok=1
    elif [ "$status" == 255 ] && [ "$(cat run/l.txt)" == "${old_list%$'\n'}" ] && [ "$files" == "e.txt l.txt " ] &&
      grep -q 'error: ' out; then
      ok=1
    elif [ "$status" == 255 ] && [ "$(cat run/l.txt)" == "$want" ] && grep -q "can't write standard output" err; then
      ok=1  # the list is whole; its report is not
    fi
    [ "$export_now" == "${export_bytes%$'\n'}" ] || ok=
    if [ -z "$ok" ]; then
      echo "FAIL: $call #$n failing: exit $status, files $files"
      cat out err
      failures=$((failures + 1))
    fi
  done
done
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
count=$(setup; cd run && strace -qq -f -e trace=write -o ../calls "$import" e.txt l.txt > /dev/null; grep -c "^[0-9]* *write(" ../calls)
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
echo "tarvoc-import under $tried failed calls: $failures outcomes broken"
[ "$failures" == 0 ]
