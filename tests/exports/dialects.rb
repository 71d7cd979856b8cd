# Writes the sheets (*.sheet.csv) as Ruby 3.1's CSV does with a TAB, and
# with ' as the quote. Run by make_dialects.sh: ruby dialects.rb OUT DIR
require "csv"
out, here = ARGV
%w[traps world].each do |sheet|
  rows = CSV.read(File.join(here, "#{sheet}.sheet.csv"), encoding: "UTF-8")
  File.write(File.join(out, "ruby-csv-#{sheet}-tab.tsv"), rows.map { |r| CSV.generate_line(r, col_sep: "\t") }.join)
  File.write(File.join(out, "ruby-csv-#{sheet}-quote.tsv"),
             rows.map { |r| CSV.generate_line(r, col_sep: "\t", quote_char: "'") }.join)
end
