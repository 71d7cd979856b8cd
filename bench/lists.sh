# The lists that the benchmarks time; sourced. Writes them to the current
# directory.
# The entries of entries.txt up to a table of $1 bytes, each ten times in
# shuffled order, 1% of the copies with another translation.
merge_lessons() {
  awk -F'\t' -v limit="$1" '{ size += 3 + length($1) + length($2) } size + 4 > limit { exit } { print }' \
    entries.txt | awk -F'\t' 'BEGIN { srand(12) } { w[NR] = $1; t[NR] = $2 }
    END {
      for (c = 0; c < 10; c++) for (i = 1; i <= NR; i++) {
        line = w[i] "\t" (rand() < 0.01 ? t[i] " other" : t[i])
        printf "%.8f\t%s\n", rand(), line
      }
    }' | sort -n | cut -f 2-
}

make_lists() {
  # Entries shaped as a real dictionary's: words of 3 to 20 bytes, and
  # translations of 5 to 40 bytes in one to four words, from a fixed seed.
  # entries.txt holds 17,000 of them, distinct words; the first 1,700 are
  # the same as ever.
  awk 'BEGIN {
    srand(11)
    for (i = 0; i < 17000; i++) {
      do {
        w = ""; n = 3 + int(rand() * 18)
        for (k = 0; k < n; k++) w = w sprintf("%c", 97 + int(rand() * 26))
      } while (w in seen)
      seen[w] = 1
      t = ""; n = 5 + int(rand() * 36)
      while (length(t) < n) t = t (t == "" ? "" : " ") sprintf("%c%c%c", 97 + int(rand() * 26), 97 + int(rand() * 26), 97 + int(rand() * 26))
      t = substr(t, 1, n); sub(/ +$/, "", t)
      print w "\t" t
    }
  }' > entries.txt
  # The largest lesson file: the entries up to a table near 60 KB.
  awk -F'\t' '{ size += 3 + length($1) + length($2) } size + 4 > 60000 { exit } { print }' \
    entries.txt > max.txt
  # Lesson files merged: the entries of a 50 KB table, each ten times in
  # shuffled order, 1% of the copies with another translation; and the same
  # shape at ten times the entries, a 500 KB table's.
  merge_lessons 50000 > merged.txt
  merge_lessons 500000 > merged10.txt
  # Lists the table refuses, dictionary-shaped: 60% of lines repeat an
  # earlier word, a third of those with another translation; 400,000 lines
  # (15 MB) and 50,000.
  for lines in 400000 50000; do
    awk -v lines=$lines 'BEGIN {
      srand(7)
      for (i = 0; i < lines; i++) {
        r = rand()
        if (k == 0 || r < 0.4) { fresh[k++] = i; print "Wort" i "\tthe translation of " i }
        else {
          j = fresh[int(rand() * k)]
          if (r < 0.8) print "Wort" j "\tthe translation of " j
          else print "Wort" j "\tthe translation of other " i
        }
      }
    }' > dictionary$lines.txt
  done
  mv dictionary400000.txt dictionary.txt
  mv dictionary50000.txt dictionary50k.txt
  rm entries.txt
}
