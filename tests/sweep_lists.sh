# The lists and earlier outputs that the sweeps start each run from; sourced.
small=$'cat\tchat\n\ndog\t\tchien\ncat\tchat\n'
# Over 40,000 entries, a third of them exact repeats and some words with two
# translations: the report and the cleaned list take many writes, and the
# table does not fit.
large=$(awk 'BEGIN { for (i = 0; i < 42000; i++) print "w" i % 20000 "\tt" (i % 7 == 0 ? i % 3 : 0) }')
old_table='an earlier table'
old_cleaned='an earlier cleaned list'
