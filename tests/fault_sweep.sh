#!/usr/bin/env bash
# Fails, then interrupts with SIGINT, SIGTERM and SIGHUP, each system call
# that tarvoc makes on its list (opening, examining, seeking and reading it,
# where a read is also made to return nothing early) and each file-system
# call it makes after it has read the list, one occurrence at a time, with
# strace's fault injection; on a small list, the same with words.bin a link,
# and a list of over 40,000 entries. After every run the report, the exit
# status and the directory must be one of the outcomes tarvoc promises.
# Usage: tests/fault_sweep.sh path/to/tarvoc
set -u
here=$(cd "$(dirname "$0")" && pwd)
tarvoc=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

. "$here/sweep_lists.sh"

# Fills the directory $1 with the list $list and the earlier outputs. With
# `linked` set, words.bin is a link into a directory of its own, which adds
# the calls that follow it.
setup() {
  local dir=${1:-run}
  rm -rf "$dir" && mkdir "$dir"
  printf '%s' "$list" > "$dir/l.txt"
  if [ -n "$linked" ]; then
    mkdir "$dir/res"
    printf '%s' "$old_table" > "$dir/res/table.bin"
    ln -s res/table.bin "$dir/words.bin"
  else
    printf '%s' "$old_table" > "$dir/words.bin"
  fi
  printf '%s' "$old_cleaned" > "$dir/noduplicates_l.txt"
  # Kept permissions take a call of their own.
  chmod 0640 "$dir/words.bin" "$dir/noduplicates_l.txt"
}

tried=0
failures=0

fail() {
  echo "FAIL [$1]: $2"
  echo "  status $status; stdout ends: $(tail -c 200 out | od -c | head -n 3 | tr -s ' ' | tr '\n' ' '); stderr: $(printf '%q' "$(cat err)")"
  echo "  directory: $(cd run && ls -la | tail -n +4 | awk '{print $1, $NF}' | tr '\n' ';')"
  failures=$((failures + 1))
}

# The outputs as check_outputs wants them, and a link or permissions that
# the setup gave them kept.
check_files() {
  local what=$1
  check_outputs "$what"
  [ -z "$linked" ] || [ -L run/words.bin ] || fail "$what" "the link to the table was replaced"
  # A run that drops nothing removes an earlier cleaned list.
  local f
  for f in run/words.bin run/noduplicates_l.txt; do
    [ ! -e "$f" ] || [ "$(stat -L -c %a "$f")" == 640 ] || fail "$what" "permissions changed"
  done
}

# True when the outputs are the earlier ones.
untouched() {
  [ "$(cat run/words.bin)" == "$old_table" ] && [ "$(cat run/noduplicates_l.txt)" == "$old_cleaned" ]
}

# Runs tarvoc in a fresh directory with the strace injection $1, sets
# `status`, and checks the files, unless $3 says that the caller does.
run_injected() {
  setup
  # The braces keep the shell's own note of a signal out of the log.
  { (cd run && exec strace -qq -o /dev/null -e inject="$1" "$tarvoc" l.txt > ../out 2> ../err)
    status=$?; } 2> /dev/null
  tried=$((tried + 1))
  [ -n "${3:-}" ] || check_files "$2"
}

# An undisturbed run in directory $1: its report, status and outputs.
plain_run() {
  local dir=$1
  { (cd "$dir" && exec "$tarvoc" l.txt > ../plain.out 2> /dev/null); plain_status=$?; } 2> /dev/null
  plain_out=$(cat plain.out)
  new_table=$(base64 -w0 "$dir/words.bin" 2> /dev/null)
  new_cleaned=$(base64 -w0 "$dir/noduplicates_l.txt" 2> /dev/null)
}

same_as_plain() {
  [ "$status" -eq "$plain_status" ] && [ "$(cat out)" == "$plain_out" ] &&
    [ "$(base64 -w0 run/words.bin 2> /dev/null)" == "$new_table" ] &&
    [ "$(base64 -w0 run/noduplicates_l.txt 2> /dev/null)" == "$new_cleaned" ]
}

interrupt_each_way() {  # interrupt_each_way NAME WHEN
  local signal what
  for signal in INT TERM HUP; do
    what="$1 #$2 interrupted by SIG$signal"
    run_injected "$1:error=EINTR:signal=SIG$signal:when=$2" "$what"
    [ "$status" -eq $((128 + $(kill -l "$signal"))) ] || fail "$what" "not ended by the signal"
  done
}

# The calls on the list, numbered as strace's when= counts them: per call
# name, from the start of the process. Each as NAME:WHEN:AT, AT being the
# place in the list that a read starts from.
reading_points() {
  awk '
    BEGIN { at = 0 }
    match($0, /^[a-z0-9_]+\(/) {
      name = substr($0, 1, RLENGTH - 1)
      n[name]++
      if (closed) next
      if (name != "execve" && index($0, "\"l.txt\"")) {
        print name ":" n[name] ":" at
        if (name == "openat") fd = $NF
        next
      }
      if (fd == "") next
      if ($0 ~ "^close\\(" fd "\\)") { closed = 1; next }
      if (index($0, name "(" fd ",") != 1) next
      print name ":" n[name] ":" at
      if (name == "read") at += $NF
      if (name == "lseek" && index($0, "SEEK_SET")) at = $NF
    }' trace
}

# The file-system calls after the list is closed.
writing_points() {
  awk '
    match($0, /^[a-z0-9_]+\(/) {
      name = substr($0, 1, RLENGTH - 1)
      n[name]++
      if (!closed && name == "openat" && index($0, "\"l.txt\"")) { fd = $NF; next }
      if (!closed && name == "close" && fd != "" && $0 ~ "^close\\(" fd "\\)") { closed = 1; next }
      if (closed && name ~ /^(openat|open|creat|write|writev|close|rename|renameat2?|fchmod|chmod|fchmodat|faccessat|faccessat2|unlink|unlinkat|newfstatat|fstat|lstat|stat|statx|readlink|readlinkat|fsync|fdatasync|ftruncate|lseek|fcntl|dup2?|dup3)$/)
        print name ":" n[name]
    }' trace
}

sweep() {
  local point name when at what errors failed
  setup
  plain_run run
  setup
  (cd run && strace -qq -o ../trace "$tarvoc" l.txt > /dev/null 2>&1)
  local label="the $size list${linked:+, words.bin a link}"

  # The reading side: a failure must end the run with a message and no
  # output touched, or not matter; a read that gives nothing early ends the
  # list there.
  local reading
  reading=$(reading_points)
  [ -n "$reading" ] || { echo "no calls on the list found"; exit 1; }
  echo "calls on $label:" $(printf '%s\n' $reading | cut -d: -f1,2)
  for point in $reading; do
    IFS=: read -r name when at <<< "$point"
    what="$name #$when on the list fails with EIO"
    run_injected "$name:error=EIO:when=$when" "$what"
    if ! same_as_plain; then
      if [ "$status" -ne 255 ]; then
        fail "$what" "neither the undisturbed outcome nor exit -1"
      elif [ "$(cat out)" != "error: can't read file - l.txt" ] &&
           [ "$(cat out)" != "  can't open file: l.txt" ]; then
        fail "$what" "exit -1 without the message for an unreadable list"
      elif ! untouched; then
        fail "$what" "an output was written"
      fi
    fi
    if [ "$name" == read ]; then
      what="read #$when on the list, at byte $at, gives nothing"
      # The outcome is that of a list of the bytes before, or of the whole
      # list where the read was not one of the list's own.
      local saved_out=$plain_out saved_status=$plain_status saved_table=$new_table saved_cleaned=$new_cleaned
      setup ref
      head -c "$at" <<< "$list" > ref/l.txt
      plain_run ref
      run_injected "read:retval=0:when=$when" "$what" later
      if ! same_as_plain; then
        plain_out=$saved_out plain_status=$saved_status new_table=$saved_table new_cleaned=$saved_cleaned
        if ! same_as_plain &&
           { [ "$status" -ne 255 ] || [ "$(cat out)" != "error: can't read file - l.txt" ] || ! untouched; }; then
          fail "$what" "neither the outcome for the bytes given nor a clean failure"
        fi
      fi
      check_files "$what"
      plain_out=$saved_out plain_status=$saved_status new_table=$saved_table new_cleaned=$saved_cleaned
    fi
    interrupt_each_way "$name" "$when"
  done

  # The writing side.
  local writing
  writing=$(writing_points)
  [ -n "$writing" ] || { echo "no calls found after the list was read"; exit 1; }
  echo "calls after $label is read:" $writing
  for point in $writing; do
    name=${point%:*}
    when=${point#*:}
    local error=EIO
    [ "$name" == write ] && error=ENOSPC
    what="$name #$when fails with $error"
    run_injected "$name:error=$error:when=$when" "$what"
    if ! same_as_plain; then
      if [ "$status" -eq 0 ]; then
        fail "$what" "exit 0 with a changed report or outputs"
      elif [ "$status" -ne 255 ]; then
        fail "$what" "unexpected exit status"
      elif grep -qx "tarvoc: can't write standard output" err; then
        :
      else
        errors=$(grep -c "^error: can't write file - " out)
        if [ "$errors" -eq 1 ] && [ -z "$(cat err)" ]; then
          failed=$(sed -n "s/^error: can't write file - \(.*\) (.*)$/\1/p" out)
          [ "$failed" == words.bin ] && [ "$(cat run/words.bin)" != "$old_table" ] &&
            fail "$what" "words.bin reported but replaced"
          [ "$failed" == noduplicates_l.txt ] && [ "$(cat run/noduplicates_l.txt)" != "$old_cleaned" ] &&
            fail "$what" "the cleaned list reported but replaced"
        else
          fail "$what" "exit -1 without exactly one clear error line"
        fi
      fi
    fi
    interrupt_each_way "$name" "$when"
  done
}

list=$small size=small linked=
sweep
list=$small size=small linked=yes
sweep
list=$large size=large linked=
sweep

# A list whose lines end in CR alone, two blocks long, whose second read
# fails: the failure is what the run reports, not the CR line ends of the
# part it read.
rm -rf run && mkdir run
# Each line holds a lone CR and ends in an LF: CR line ends, by the count.
awk 'BEGIN { for (i = 0; i < 2500; i++) printf "w%030d\tt\rx\ty\n", i }' > run/l.txt
(cd run && strace -qq -o ../trace -e trace=read,openat "$tarvoc" l.txt > /dev/null 2>&1)
when=$(awk '/^read\(/ { n++ } /"l.txt"/ { fd = $NF } fd != "" && index($0, "read(" fd ",") == 1 { if (++reads == 2) { print n; exit } }' trace)
(cd run && strace -qq -o /dev/null -e inject=read:error=EIO:when="$when" "$tarvoc" l.txt > ../out 2> ../err)
status=$?
tried=$((tried + 1))
[ "$status" -eq 255 ] && [ "$(cat out)" == "error: can't read file - l.txt" ] ||
  { echo "FAIL [a CR-ended list whose read #$when fails]: $(cat out), status $status"; failures=$((failures + 1)); }

# A sticky directory or an immutable file refuses with EPERM, not EACCES:
# the report still says why.
rm -rf run && mkdir run
printf 'a\tb\na\tb\n' > run/l.txt
(cd run && strace -qq -o /dev/null -e inject=rename:error=EPERM "$tarvoc" l.txt > ../out 2> ../err)
status=$?
tried=$((tried + 1))
[ "$status" -eq 255 ] && grep -q "^error: can't write file - words.bin (permission denied)$" out ||
  { echo "FAIL [a rename refused with EPERM]: $(cat out), status $status"; failures=$((failures + 1)); }

echo "fault points tried: $tried (each call failed, and interrupted three ways); failures: $failures"
[ "$failures" -eq 0 ]
