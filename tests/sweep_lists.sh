# The lists and earlier outputs that the sweeps start each run from, and the
# check of the outputs after a run; sourced.
small=$'cat\tchat\n\ndog\t\tchien\ncat\tchat\n'
# Over 40,000 entries, a third of them exact repeats and some words with two
# translations: the report and the cleaned list take many writes, and the
# table does not fit.
large=$(awk 'BEGIN { for (i = 0; i < 42000; i++) print "w" i % 20000 "\tt" (i % 7 == 0 ? i % 3 : 0) }')
old_table='an earlier table'
old_cleaned='an earlier cleaned list'

# Each output in run/ holds its earlier or its new contents ($new_table,
# $new_cleaned, base64), whole, and no temporary file is left; a finding goes
# to the sourcing sweep's own `fail WHAT TEXT`.
check_outputs() {
  local what=$1
  [ "$(base64 -w0 run/words.bin 2>/dev/null)" == "$new_table" ] ||
    [ "$(cat run/words.bin 2>/dev/null)" == "$old_table" ] ||
    fail "$what" "words.bin is neither the earlier nor the new table"
  [ "$(base64 -w0 run/noduplicates_l.txt 2>/dev/null)" == "$new_cleaned" ] ||
    [ "$(cat run/noduplicates_l.txt 2>/dev/null)" == "$old_cleaned" ] ||
    fail "$what" "the cleaned list is neither the earlier nor the new one"
  [ -z "$(ls -R run | grep '\.tmp')" ] || fail "$what" "a temporary file was left"
}
