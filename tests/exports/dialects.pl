# Writes the sheets (*.sheet.csv) as Perl's Text::CSV 2.02 does with a TAB
# and a ' as the quote, and with a backslash as the escape.
# Run by make_dialects.sh: perl dialects.pl OUT DIR
use strict;
use warnings;
use Text::CSV;
my ($out, $here) = @ARGV;
for my $sheet ("traps", "world") {
  my $in = Text::CSV->new({binary => 1});
  open(my $f, "<:encoding(UTF-8)", "$here/$sheet.sheet.csv") or die;
  my @rows;
  while (my $row = $in->getline($f)) { push @rows, $row; }
  close $f;
  for my $kind (["quote", {sep_char => "\t", quote_char => "'", binary => 1, eol => "\n"}],
                ["escape", {sep_char => "\t", escape_char => "\\", binary => 1, eol => "\n"}]) {
    my $csv = Text::CSV->new($kind->[1]);
    open(my $o, ">:encoding(UTF-8)", "$out/perl-text-csv-$sheet-$kind->[0].tsv") or die;
    $csv->print($o, $_) for @rows;
    close $o;
  }
}
