#!/usr/bin/env bash
# Fails, then interrupts with SIGINT, SIGTERM and SIGHUP, each file-system
# call that tarvoc makes after it has read its list, one occurrence at a
# time, with strace's fault injection. After every run the report, the exit
# status and the directory must be one of the outcomes tarvoc promises.
# Usage: tests/fault_sweep.sh path/to/tarvoc
set -u
tarvoc=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

list=$'cat\tchat\n\ndog\t\tchien\ncat\tchat\n'
old_table='an earlier table'
old_cleaned='an earlier cleaned list'
report=$'total 3 words in file l.txt\nwarning: duplicate string - cat\n'

# With `linked` set, words.bin is a link into a directory of its own, which
# adds the calls that follow it.
setup() {
  rm -rf run && mkdir run
  printf '%s' "$list" > run/l.txt
  if [ -n "$linked" ]; then
    mkdir run/res
    printf '%s' "$old_table" > run/res/table.bin
    ln -s res/table.bin run/words.bin
  else
    printf '%s' "$old_table" > run/words.bin
  fi
  printf '%s' "$old_cleaned" > run/noduplicates_l.txt
  # Kept permissions take a call of their own.
  chmod 0640 run/words.bin run/noduplicates_l.txt
}

tried=0
failures=0

# Runs tarvoc in a fresh directory with the strace injection $1, sets
# `status`, and checks the files.
run_injected() {
  setup
  # The braces keep the shell's own note of a signal out of the log.
  { (cd run && exec strace -qq -o /dev/null -e inject="$1" "$tarvoc" l.txt > ../out 2> ../err)
    status=$?; } 2> /dev/null
  tried=$((tried + 1))
  check_files "$2"
}

sweep() {
  # The outputs of an undisturbed run.
  setup
  (cd run && "$tarvoc" l.txt > ../out) || { echo "the plain run failed"; exit 1; }
  [ "$(cat out)" == "${report%$'\n'}" ] || { echo "unexpected report: $(cat out)"; exit 1; }
  new_table=$(base64 -w0 run/words.bin)
  new_cleaned=$(base64 -w0 run/noduplicates_l.txt)

  # Which calls come after the list is closed, numbered as strace's when=
  # counts them: per call name, from the start of the process.
  setup
  (cd run && strace -qq -o ../trace "$tarvoc" l.txt > /dev/null)
  points=$(awk '
    match($0, /^[a-z0-9_]+\(/) {
      name = substr($0, 1, RLENGTH - 1)
      n[name]++
      if (!closed && name == "openat" && index($0, "\"l.txt\"")) { fd = $NF; next }
      if (!closed && name == "close" && fd != "" && $0 ~ "^close\\(" fd "\\)") { closed = 1; next }
      if (closed && name ~ /^(openat|open|creat|write|writev|close|rename|renameat2?|fchmod|chmod|fchmodat|unlink|unlinkat|newfstatat|fstat|lstat|stat|statx|readlink|readlinkat|fsync|fdatasync|ftruncate|lseek|fcntl|dup2?|dup3)$/)
        print name ":" n[name]
    }' trace)
  [ -n "$points" ] || { echo "no calls found after the list was read"; exit 1; }
  echo "calls after the list is read${linked:+, words.bin a link}:" $points

  fail() {
    echo "FAIL [$1]: $2"
    echo "  status $status; stdout: $(printf '%q' "$(cat out)"); stderr: $(printf '%q' "$(cat err)")"
    echo "  directory: $(cd run && ls -la | tail -n +4 | awk '{print $1, $NF}' | tr '\n' ';')"
    failures=$((failures + 1))
  }

  # Each output holds either its earlier or its new contents, whole.
  check_files() {
    local what=$1 table cleaned
    table=$(base64 -w0 run/words.bin 2>/dev/null)
    cleaned=$(base64 -w0 run/noduplicates_l.txt 2>/dev/null)
    [ "$table" == "$new_table" ] || [ "$(cat run/words.bin 2>/dev/null)" == "$old_table" ] ||
      fail "$what" "words.bin is neither the earlier nor the new table"
    [ "$cleaned" == "$new_cleaned" ] || [ "$(cat run/noduplicates_l.txt 2>/dev/null)" == "$old_cleaned" ] ||
      fail "$what" "the cleaned list is neither the earlier nor the new one"
    [ -z "$(ls -R run | grep '\.tmp')" ] || fail "$what" "a temporary file was left"
  [ -z "$linked" ] || [ -L run/words.bin ] || fail "$what" "the link to the table was replaced"
    [ "$(stat -L -c %a run/words.bin run/noduplicates_l.txt | tr '\n' ' ')" == "640 640 " ] ||
      fail "$what" "permissions changed"
  }

  for point in $points; do
    name=${point%:*}
    when=${point#*:}
    error=EIO
    [ "$name" == write ] && error=ENOSPC
    what="$name #$when fails with $error"
    run_injected "$name:error=$error:when=$when" "$what"
    case $status in
      0)
        [ "$(cat out)" == "${report%$'\n'}" ] || fail "$what" "exit 0 with a changed report"
        [ "$(base64 -w0 run/words.bin)" == "$new_table" ] || fail "$what" "exit 0 without the new table"
        [ "$(base64 -w0 run/noduplicates_l.txt)" == "$new_cleaned" ] ||
          fail "$what" "exit 0 without the new cleaned list"
        ;;
      255)
        errors=$(grep -c "^error: can't write file - " out)
        if grep -qx "tarvoc: can't write standard output" err; then
          :
        elif [ "$errors" -eq 1 ] && [ -z "$(cat err)" ]; then
          failed=$(sed -n "s/^error: can't write file - //p" out)
          [ "$failed" == words.bin ] && [ "$(cat run/words.bin)" != "$old_table" ] &&
            fail "$what" "words.bin reported but replaced"
          [ "$failed" == noduplicates_l.txt ] && [ "$(cat run/noduplicates_l.txt)" != "$old_cleaned" ] &&
            fail "$what" "the cleaned list reported but replaced"
        else
          fail "$what" "exit -1 without exactly one clear error line"
        fi
        ;;
      *) fail "$what" "unexpected exit status" ;;
    esac

    for signal in INT TERM HUP; do
      what="$name #$when interrupted by SIG$signal"
      run_injected "$name:error=EINTR:signal=SIG$signal:when=$when" "$what"
      [ "$status" -eq $((128 + $(kill -l "$signal"))) ] || fail "$what" "not ended by the signal"
    done
  done
}

linked=
sweep
linked=yes
sweep

echo "fault points tried: $tried (each call failed, and interrupted three ways); failures: $failures"
[ "$failures" -eq 0 ]
