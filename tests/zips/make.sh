#!/usr/bin/env bash
# Makes the ZIP fixtures with the programs that write them: Info-ZIP's zip
# 3.0 (Debian's zip), deflated, stored, streamed from a pipe (a data
# descriptor after the data, zeros in the local header) and forced to
# ZIP64; and Python 3.11's zipfile, with an archive comment, and streamed
# to a pipe with ZIP64 sizes. Each holds words.txt and notes.txt as below.
# Run from anywhere: bash tests/zips/make.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'chat\tcat\nchien\tdog\n' > words.txt
printf 'Notizen: %.0s-' $(seq 1 200) > notes.txt
zip -q -X infozip-deflated.zip words.txt notes.txt
zip -q -X -0 infozip-stored.zip words.txt notes.txt
cat words.txt | zip -q -X - - > infozip-streamed.zip
zip -q -X -fz infozip-zip64.zip words.txt notes.txt
/usr/bin/python3 - <<'PY'
import sys, zipfile
with zipfile.ZipFile("python-comment.zip", "w", zipfile.ZIP_DEFLATED) as z:
    z.comment = b"made by zipfile, with PK\x05\x06 in its comment"
    z.write("words.txt")
    z.write("notes.txt")
class Pipe:
    # Not seekable, so zipfile writes data descriptors.
    def __init__(self, f): self.f = f
    def write(self, b): return self.f.write(b)
    def flush(self): self.f.flush()
with open("python-streamed.zip", "wb") as f:
    with zipfile.ZipFile(Pipe(f), "w", zipfile.ZIP_DEFLATED) as z:
        for name in ("words.txt", "notes.txt"):
            with open(name, "rb") as src, z.open(name, "w", force_zip64=True) as dst:
                dst.write(src.read())
PY
cp ./*.zip words.txt notes.txt "$here/"
