#!/usr/bin/env bash
# Tests what is shipped, from a built tree: the installed tree, the .tar.gz
# and the Debian package, each run on the example list it carries; the
# package's fields, lintian's verdict and the manual pages as man shows them.
# Usage: tests/package_test.sh build-dir
set -eu
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Runs the tarvoc under `root` (with bin/ and share/doc/tarvoc/) on the
# example list it ships, in a directory of its own.
run_shipped() {
  local what=$1 root=$2 dir out status
  dir=$(mktemp -d -p "$work")
  for program in tarvoc tarvoc-dump tarvoc-check tarvoc-import; do
    [ -x "$root/bin/$program" ] || fail "$what: no bin/$program"
  done
  for page in tarvoc tarvoc-dump tarvoc-check tarvoc-import; do
    [ -f "$root/share/man/man1/$page.1.gz" ] || fail "$what: no manual page $page(1)"
  done
  for doc in README.md LICENSE french.txt sheet.txt deck.txt examples/WordTable.java; do
    [ -f "$root/share/doc/tarvoc/$doc" ] || fail "$what: no share/doc/tarvoc/$doc"
  done
  # Debian's own files belong to the .deb alone.
  local debian=
  for doc in copyright changelog.Debian.gz; do
    [ -f "$root/share/doc/tarvoc/$doc" ] && debian+="$doc "
  done
  if [ "$what" == ".deb" ]; then
    [ "$debian" == "copyright changelog.Debian.gz " ] || fail "$what: Debian's files missing: has $debian"
  else
    [ -z "$debian" ] || fail "$what: holds Debian's own $debian"
  fi
  cp "$root/share/doc/tarvoc/french.txt" "$dir/"
  status=0
  out=$(cd "$dir" && "$root/bin/tarvoc" french.txt) || status=$?
  [ "$status" -eq 0 ] || fail "$what: tarvoc exited with $status"
  [ "${out%%$'\n'*}" == "total 35 words in file french.txt" ] || fail "$what: report $out"
  [ -s "$dir/words.bin" ] || fail "$what: no words.bin"
  "$root/bin/tarvoc-dump" "$dir/words.bin" > "$dir/dumped.txt" || fail "$what: tarvoc-dump failed"
  cmp -s "$dir/dumped.txt" "$dir/noduplicates_french.txt" || fail "$what: the dump is not the cleaned list"
  "$root/bin/tarvoc-check" "$dir/french.txt" > /dev/null || fail "$what: tarvoc-check found errors"
}

# cmake --install into a staging directory, as a distribution would.
DESTDIR="$work/destdir" cmake --install "$build" --prefix /usr > /dev/null
run_shipped "installed tree" "$work/destdir/usr"

cpack --config "$build/CPackConfig.cmake" -G "TGZ;DEB" -B "$work/packages" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; exit 1; }

mkdir "$work/tgz"
tar -xzf "$work"/packages/tarvoc-*.tar.gz -C "$work/tgz"
run_shipped ".tar.gz" "$(echo "$work"/tgz/tarvoc-*)"

deb=$(echo "$work"/packages/tarvoc_*.deb)
dpkg-deb -x "$deb" "$work/deb"
run_shipped ".deb" "$work/deb/usr"
info=$(dpkg-deb -I "$deb")
for field in "Package: tarvoc" "Version: 1.1-1" "Architecture: amd64" "Section: text" \
             "Maintainer: " "Depends: libc6" "Description: "; do
  grep -q "^ $field" <<< "$info" || fail "dpkg-deb -I shows no '$field'"
done
# Errors fail; warnings are listed.
lintian --fail-on error "$deb" 2>&1 | grep -v "running with root privileges" || true
lintian --fail-on error "$deb" > /dev/null 2>&1 || fail "lintian reports errors"

for page in "$work"/deb/usr/share/man/man1/*.1.gz; do
  rendered=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 > /dev/null) || fail "man -l $page failed"
  [ -z "$rendered" ] || fail "man -l $(basename "$page"): $rendered"
  MANWIDTH=80 man -l "$page" 2> /dev/null | grep -q "^NAME" || fail "man -l $(basename "$page") shows no NAME"
done

echo "shipped files: $failures failures"
[ "$failures" -eq 0 ]
