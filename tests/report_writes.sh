#!/usr/bin/env bash
# What tarvoc hands to the system for its report, seen with strace: each
# write holds whole lines and at most 4,096 bytes, a failed write ends the
# report, and the report is out before the cleaned list is opened. Then four
# runs at once into one pipe: no line is torn.
# Usage: tests/report_writes.sh path/to/tarvoc
set -u
tarvoc=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

# 65,000 entries, each twice: 65,000 warnings of varied lengths.
awk 'BEGIN { for (c = 0; c < 2; c++) for (i = 0; i < 65000; i++) print "w" i (i % 7 == 0 ? "-a-longer-word" : "") "\tt" }' > l.txt

# Every write to standard output ends at a line end, within 4,096 bytes.
strace -o trace -e trace=write -e signal=none "$tarvoc" l.txt > out
awk -v out=out 'BEGIN {
    # The offsets at which lines end.
    while ((getline line < out) > 0) { at += length(line) + 1; ends[at] = 1 }
  }
  /^write\(1,/ {
    n = $NF + 0; writes++
    if (n > 4096) { print "a write of " n " bytes"; bad = 1 }
    done += n
    if (!(done in ends)) { print "a write ends inside a line, at byte " done; bad = 1 }
  }
  END { if (writes < 100) { print "only " writes " writes"; bad = 1 }; exit bad }' trace ||
  fail "writes that are not whole lines within 4096 bytes"

# The third write fails: nothing more is written, and the run says so.
strace -o trace -e trace=write -e signal=none -e inject=write:error=EIO:when=3 \
  "$tarvoc" l.txt > out 2> err
status=$?
[ "$status" -eq 255 ] || fail "a lost report gave status $status"
[ "$(cat err)" == "tarvoc: can't write standard output" ] || fail "stderr after a lost report: $(cat err)"
writes=$(grep -c '^write(1,' trace)
[ "$writes" -eq 3 ] || fail "$writes writes to standard output, where the third failed"

# The whole report is out before the cleaned list's temporary file is made,
# on a list whose table fits, so that nothing follows the warnings.
awk 'BEGIN { for (c = 0; c < 2; c++) for (i = 0; i < 2000; i++) print "w" i "\tt" }' > s.txt
strace -o trace -e trace=write,openat -e signal=none "$tarvoc" s.txt > out
[ "$(grep -c '^write(1,' trace)" -gt 10 ] || fail "the report of s.txt took too few writes to tell"
awk '/^openat\(.*noduplicates_s\.txt\.tmp/ { opened = 1 }
     /^write\(1,/ && opened { late = 1 }
     END { exit !(opened && !late) }' trace || fail "a report line was written after the cleaned list was opened"

# A line of 4,095 or 4,096 bytes, line end included, goes out in one write;
# one of 4,097 goes out alone, in writes of its own. The line is the
# warning for a word repeated exactly: "warning: duplicate string - " and
# the word and an LF.
for size in 4095 4096 4097; do
  word=$(head -c $((size - 29)) /dev/zero | tr '\0' w)
  printf '%s\tt\n%s\tt\n' "$word" "$word" > "line$size.txt"
  strace -o trace -e trace=write -e signal=none -e abbrev=none -s 0 "$tarvoc" "line$size.txt" > out
  sizes=$(awk '/^write\(1,/ { printf "%s ", $NF }' trace)
  case $size in
    4097) [[ "$sizes" == *" 28 $((size - 29)) 1 "* ]] || fail "a line of $size bytes went out in writes of $sizes" ;;
    *) [[ " $sizes" == *" $size "* ]] || fail "a line of $size bytes went out in writes of $sizes" ;;
  esac
done

# Four runs at once, in four directories, into one pipe.
for k in 1 2 3 4; do
  mkdir "d$k"
  awk -v k=$k 'BEGIN { for (c = 0; c < 2; c++) for (i = 0; i < 60000; i++) print "r" k "w" i (i % 5 == 0 ? "-longer" : "") "\tt" }' > "d$k/l.txt"
  (cd "d$k" && "$tarvoc" l.txt > alone)
done
{
  for k in 1 2 3 4; do (cd "d$k" && exec "$tarvoc" l.txt) & done
  wait
} | cat > together
cat d*/alone | sort > expected
sort together > got
cmp -s expected got || fail "four runs into one pipe tore lines: $(diff expected got | head -n 4 | tr '\n' ' ')"

[ "$failures" -eq 0 ] && echo "report writes: all checks passed"
exit $((failures > 0))
