#!/usr/bin/env bash
# Fails each allocation of a run, one at a time, through a preloaded library,
# for tarvoc and tarvoc-check on a small list and on a large one, and for
# tarvoc-dump on a table. Every run must end as an undisturbed run does, or
# with exit status -1, an error line last, no temporary file, and every
# output either as it was before or as an undisturbed run leaves it.
# Usage: tests/alloc_sweep.sh TARVOC TARVOC_CHECK TARVOC_DUMP FAIL_ALLOC_LIBRARY
set -u
here=$(cd "$(dirname "$0")" && pwd)
tarvoc=$(realpath "$1")
checker=$(realpath "$2")
dumper=$(realpath "$3")
shim=$(realpath "$4")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

. "$here/sweep_lists.sh"

tried=0
failures=0

fail() {
  echo "FAIL [$1]: $2"
  echo "  status $status; last line of stdout: $(tail -n 1 out | cut -c1-200); stderr: $(head -c 300 err)"
  failures=$((failures + 1))
}

setup() {  # setup LIST_CONTENTS
  rm -rf run && mkdir run
  printf '%s\n' "$1" > run/l.txt
  printf '%s' "$old_table" > run/words.bin
  printf '%s' "$old_cleaned" > run/noduplicates_l.txt
}

# Runs the command "$@" in run/ with allocation $k failed (none for k = 0),
# and sets `status`.
run_failing() {
  local k=$1
  shift
  { (cd run && TARVOC_FAIL_ALLOC=$k LD_PRELOAD=$shim exec "$@" > ../out 2> ../err)
    status=$?; } 2> /dev/null
}

# The number of allocations of an undisturbed run of "$@" in run/.
count_allocations() {
  (cd run && TARVOC_COUNT_ALLOC=../count LD_PRELOAD=$shim "$@" > /dev/null 2>&1)
  cat count
}

# The allocations to fail, of N: every one up to 1,000; past that the first
# and the last 250 and 500 spread evenly between, since a long list's
# entries make their allocations in loops (a node for each word), each
# like its neighbours.
points() {
  local n=$1
  if [ "$n" -le 1000 ]; then
    seq 1 "$n"
    return
  fi
  { seq 1 250; seq $((n - 249)) "$n"; seq 251 $(((n - 500) / 500 + 1)) $((n - 250)) | head -n 500; } | sort -n -u
}

# The state of run/ as one string: each file's name and contents.
snapshot() { (cd run && for f in $(ls -A); do printf '%s:%s\n' "$f" "$(base64 -w0 "$f")"; done); }

# A run that did not end as an undisturbed one must end with exit -1 and an
# error line last on standard output (for a table too large, the hint at
# tarvoc-check that follows it).
expect_error_line_last() {
  local last
  last=$(tail -n 1 out)
  [[ "$last" == "  tarvoc-check "* ]] && last=$(tail -n 2 out | head -n 1)
  if [ "$status" -ne 255 ]; then
    fail "$1" "neither the undisturbed outcome nor exit -1"
  elif [[ "$last" != "error: "* && "$last" != "  can't open file: "* ]]; then
    fail "$1" "exit -1 without an error line last"
  fi
}

# sweep_tarvoc NAME LIST_CONTENTS
sweep_tarvoc() {
  local name=$1 contents=$2 k allocations plain_out plain_status
  setup "$contents"
  run_failing 0 "$tarvoc" l.txt
  plain_out=$(cat out) plain_status=$status
  new_table=$(base64 -w0 run/words.bin) new_cleaned=$(base64 -w0 run/noduplicates_l.txt)
  setup "$contents"
  allocations=$(count_allocations "$tarvoc" l.txt)
  echo "tarvoc on the $name list: $allocations allocations, undisturbed exit $plain_status"
  for k in $(points "$allocations"); do
    setup "$contents"
    run_failing "$k" "$tarvoc" l.txt
    tried=$((tried + 1))
    local what="tarvoc, $name list, allocation $k fails"
    check_outputs "$what"
    if [ "$status" -eq "$plain_status" ] && [ "$(cat out)" == "$plain_out" ] &&
       [ "$(base64 -w0 run/words.bin)" == "$new_table" ] &&
       [ "$(base64 -w0 run/noduplicates_l.txt)" == "$new_cleaned" ]; then
      continue
    fi
    expect_error_line_last "$what"
    [ -s err ] && fail "$what" "something on standard error"
  done
}

# sweep_checker NAME LIST_CONTENTS
sweep_checker() {
  local name=$1 contents=$2 k allocations plain_out plain_status before
  setup "$contents"
  before=$(snapshot)
  run_failing 0 "$checker" l.txt
  plain_out=$(cat out) plain_status=$status
  allocations=$(count_allocations "$checker" l.txt)
  echo "tarvoc-check on the $name list: $allocations allocations, undisturbed exit $plain_status"
  for k in $(points "$allocations"); do
    run_failing "$k" "$checker" l.txt
    tried=$((tried + 1))
    local what="tarvoc-check, $name list, allocation $k fails"
    [ "$(snapshot)" == "$before" ] || fail "$what" "a file changed"
    [ "$status" -eq "$plain_status" ] && [ "$(cat out)" == "$plain_out" ] && continue
    expect_error_line_last "$what"
  done
}

sweep_dump() {
  local k allocations plain_out last
  setup "$small"
  (cd run && "$tarvoc" l.txt > /dev/null)
  run_failing 0 "$dumper" words.bin
  plain_out=$(cat out)
  [ "$status" -eq 0 ] || { echo "tarvoc-dump failed undisturbed"; exit 1; }
  allocations=$(count_allocations "$dumper" words.bin)
  echo "tarvoc-dump on a table: $allocations allocations"
  for k in $(points "$allocations"); do
    run_failing "$k" "$dumper" words.bin
    tried=$((tried + 1))
    local what="tarvoc-dump, allocation $k fails"
    [ "$status" -eq 0 ] && [ "$(cat out)" == "$plain_out" ] && [ ! -s err ] && continue
    last=$(tail -n 1 err)
    if [ "$status" -ne 255 ]; then
      fail "$what" "neither the undisturbed outcome nor exit -1"
    elif [ -s out ]; then
      fail "$what" "exit -1 with something on standard output"
    elif [[ "$last" != "tarvoc-dump: "* ]]; then
      fail "$what" "exit -1 without an error line last on standard error"
    fi
  done
}

# Preloading needs a dynamically linked C library that takes the shim's
# allocator in place of its own.
setup "$small"
if [ -z "$(count_allocations "$tarvoc" l.txt)" ]; then
  echo "skipped: the allocator cannot be replaced by preloading here"
  exit 77
fi

sweep_tarvoc small "$small"
sweep_tarvoc large "$large"
sweep_checker small "$small"
sweep_checker large "$large"
sweep_dump

echo "allocation failure points tried: $tried; failures: $failures"
[ "$failures" -eq 0 ]
