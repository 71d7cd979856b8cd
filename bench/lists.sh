# The lists that the benchmarks time; sourced. Writes them to the current
# directory.
make_lists() {
  # The largest table that fits: 5000 entries of 5 + 5 bytes.
  awk 'BEGIN { for (i = 1000; i < 6000; i++) print "w" i "\tt" i }' > max.txt
  # A dictionary-shaped list: 60% of lines repeat an earlier word, a third of
  # those with another translation.
  awk 'BEGIN {
    srand(7)
    for (i = 0; i < 400000; i++) {
      r = rand()
      if (k == 0 || r < 0.4) { fresh[k++] = i; print "Wort" i "\tthe translation of " i }
      else {
        j = fresh[int(rand() * k)]
        if (r < 0.8) print "Wort" j "\tthe translation of " j
        else print "Wort" j "\tthe translation of other " i
      }
    }
  }' > dictionary.txt
}
