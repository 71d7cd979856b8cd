# Writes the sheets (*.sheet.csv) as R 4.2 does: write.table with a TAB
# (quotes with backslash escapes, row names whose header cell is missing),
# write.csv, and a sheet read without a header (columns V1, V2, ...).
# Run by make_dialects.sh: Rscript dialects.R OUT DIR
args <- commandArgs(trailingOnly = TRUE)
out <- args[1]
here <- args[2]
for (sheet in c("traps", "world")) {
  df <- read.csv(file.path(here, paste0(sheet, ".sheet.csv")), header = TRUE, colClasses = "character",
                 encoding = "UTF-8", check.names = FALSE)
  write.table(df, file.path(out, paste0("r-", sheet, "-write-table.tsv")), sep = "\t", fileEncoding = "UTF-8")
  write.csv(df, file.path(out, paste0("r-", sheet, "-write-csv.csv")), fileEncoding = "UTF-8")
  write.table(df, file.path(out, paste0("r-", sheet, "-no-row-names.tsv")), sep = "\t", row.names = FALSE,
              fileEncoding = "UTF-8")
}
df <- read.csv(file.path(here, "clean.sheet.csv"), header = FALSE, colClasses = "character", encoding = "UTF-8")
write.table(df, file.path(out, "r-clean-no-header.tsv"), sep = "\t", fileEncoding = "UTF-8")
