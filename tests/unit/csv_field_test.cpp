#include "text/csv_field.h"

#include <gtest/gtest.h>

#include "users/core/results_history.h"

namespace tiklari {
namespace {

// What a spreadsheet would run is written as text; what it would not is
// left alone, and every field reads back from the history as it was.
TEST(CsvField, FormulasAreNeutralisedAndEveryFieldReadsBack) {
  const struct {
    const char* field;
    const char* written;
  } cases[] = {
      {"Aino Aalto", "Aino Aalto"},
      {"Mäki; Pekka", "\"Mäki; Pekka\""},
      {"\"Pete\"", "\"\"\"Pete\"\"\""},
      {"=cmd|' /C calc'!A0", "\"'=cmd|' /C calc'!A0\""},
      {"+1+1", "\"'+1+1\""},
      {"-2+3", "\"'-2+3\""},
      {"@SUM(A1:A9)", "\"'@SUM(A1:A9)\""},
      {"\t=1", "\"'\t=1\""},
      {"\r=1", "\"'\r=1\""},
      {"'=1", "\"''=1\""},      // a guard of its own gets one more
      {"'Aino'", "'Aino'"},     // a quote mark before an ordinary text is text
      {"Aino = 1", "Aino = 1"},  // only the first character counts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(CsvField(c.field), c.written);
    ResultLine line;
    line.time = "2026-12-24T09:15:00";
    line.student = line.name = c.field;
    line.kind = "koe";
    line.hardest = {{'-', 12.5f}, {'=', 3.0f}};  // "-12.5 =3.0" starts like a formula too
    const std::string text = FormatResultLine(line);
    EXPECT_EQ(text.find(";="), std::string::npos) << text;
    EXPECT_EQ(text.find(";-"), std::string::npos) << text;
    EXPECT_EQ(ParseResultLine(text), line) << text;
  }
}

}  // namespace
}  // namespace tiklari
