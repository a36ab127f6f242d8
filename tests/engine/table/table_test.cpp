/*
 * Feeds table text to TableReader and checks the loaded cells or the exact error line. Most tests
 * call Parse on bytes built in place; the later ones go through an Engine, whose table loader
 * reads files from the "wov" folder and prints each failure to the console. A load gives either a
 * table or an error. Several tests place the same row both near the end of the bytes and well
 * before it, because the reader takes different paths there and both must agree.
 */
#include "engine/table/table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "support/temp_assets.h"

namespace {

using engine::ColumnType;
using engine::TableReader;

TEST(TableReader, ReadsTypedCellsCommentsEscapesAndLineEnds) {
  // Mixes CRLF and LF ends, blank lines and comments before the header and between rows. None of
  // these may become a row or leave a carriage return in a last cell.
  const std::string bytes =
      "wov 1\r\n"
      "# a comment before the header\n"
      "\n"
      "Id:INT\tName:STRING\tRate:FLOAT\tKey:STRINGTABLE\tBlob:BIN\tNone:NULL\tIdx:INDEX\tV:V_INDEX\tBig:BIGINT\r\n"
      "30\ta\\tb\\nc\\\\d\\r\t1.5\tk30\tbin\tx\t1\t-7\t9223372036854775807\n"
      "# a comment between rows\n"
      "-10\t\t-2e3\tk10\t\t\t2\t0\t-9223372036854775808\r\n"
      "\n"
      "20\tplain\t3\tk20\t\t\t3\t1\t0\n"
      "end\n";
  engine::TableLoad load = TableReader::Parse("t.wov", bytes);
  ASSERT_TRUE(load.table) << load.error;
  const engine::Table& t = *load.table;
  EXPECT_EQ(t.file_name(), "t.wov");
  ASSERT_EQ(t.ColCount(), 9);
  ASSERT_EQ(t.RowCount(), 3);
  const std::vector<std::pair<std::string, ColumnType>> columns = {
      {"Id", ColumnType::INT},         {"Name", ColumnType::STRING}, {"Rate", ColumnType::FLOAT},
      {"Key", ColumnType::STRINGTABLE}, {"Blob", ColumnType::BIN},    {"None", ColumnType::NULL_},
      {"Idx", ColumnType::INDEX},       {"V", ColumnType::V_INDEX},   {"Big", ColumnType::BIGINT}};
  for (int col = 0; col < 9; ++col) {
    EXPECT_EQ(t.ColName(col), columns[static_cast<std::size_t>(col)].first);
    EXPECT_EQ(t.ColType(col), columns[static_cast<std::size_t>(col)].second);
    EXPECT_EQ(t.ColIndex(columns[static_cast<std::size_t>(col)].first), col);
  }
  EXPECT_EQ(t.ColName(9), std::nullopt);
  EXPECT_EQ(t.ColType(-1), std::nullopt);
  EXPECT_EQ(t.ColIndex("name"), std::nullopt);  // names are case-sensitive

  // Rows keep the file's order whatever their ids.
  EXPECT_EQ(t.GetRowId(0), 30);
  EXPECT_EQ(t.GetRowId(1), -10);
  EXPECT_EQ(t.GetRowId(2), 20);
  EXPECT_EQ(t.GetRowId(3), std::nullopt);
  EXPECT_EQ(t.RowIndex(20), 2);
  EXPECT_TRUE(t.HasRow(-10));
  EXPECT_FALSE(t.HasRow(0));

  // The file holds backslash escapes here. The final carriage return is written as an escape, so
  // it belongs to the cell and is not taken for part of a line end.
  EXPECT_EQ(t.GetString(30, 1), "a\tb\nc\\d\r");
  EXPECT_EQ(t.GetString(-10, 1), "");
  EXPECT_EQ(t.GetFloat(30, 2), 1.5);
  EXPECT_EQ(t.GetFloat(-10, 2), -2000.0);
  EXPECT_EQ(t.GetFloat(20, 2), 3.0);
  EXPECT_EQ(t.GetInt(30, 7), -7);
  EXPECT_EQ(t.GetInt(30, 8), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(t.GetInt(-10, 8), std::numeric_limits<int64_t>::min());
  // Two ways of addressing: the Get calls above take a row id, while names ending in "At" take the
  // row's position. Position 2 is the row with id 20.
  EXPECT_EQ(t.GetStringAt(2, "Name"), "plain");
  EXPECT_EQ(t.GetStringAt(2, "Nope"), std::nullopt);
  EXPECT_EQ(t.TextAt(0, 3), "k30");

  // A cell that does not read as the asked type, a missing row or column: nothing.
  EXPECT_EQ(t.GetInt(30, 1), std::nullopt);
  EXPECT_EQ(t.GetInt(99, 0), std::nullopt);
  EXPECT_EQ(t.GetString(30, 9), std::nullopt);
  EXPECT_EQ(t.IntAt(3, 0), std::nullopt);
  EXPECT_EQ(t.FloatAt(0, -1), std::nullopt);
}

TEST(TableReader, CellsAreReadAsParsedAtLoadByTheirColumnType) {
  const std::string bytes =
      "wov 1\nId:INT\tF:FLOAT\tS:STRING\n"
      "007\t3\t12\n"
      "-0\t2.5\t-4.75\n"
      "5\t1e2\tword\n"
      "end\n";
  auto load = TableReader::Parse("c.wov", bytes);
  ASSERT_TRUE(load.table) << load.error;
  const engine::Table& t = *load.table;
  struct Case {
    int row, col;
    std::optional<int64_t> as_int;
    std::optional<double> as_float;
    std::optional<std::string_view> as_text;
  };
  // "007" comes back as 7 and has no text, because integer columns keep only the number. "1e2" in
  // a real column answers as the integer 100, but 2.5 gives no integer. Text "-4.75" reads as a
  // real and not as an integer.
  const std::vector<Case> cases = {
      {0, 0, 7, 7.0, std::nullopt},     // integer cells keep their value, not their text
      {1, 0, 0, 0.0, std::nullopt},
      {0, 1, 3, 3.0, std::nullopt},     // a real answers as an integer only when it is one
      {1, 1, std::nullopt, 2.5, std::nullopt},
      {2, 1, 100, 100.0, std::nullopt},
      {0, 2, 12, 12.0, "12"},           // a text cell reads as a number when its text is one
      {1, 2, std::nullopt, -4.75, "-4.75"},
      {2, 2, std::nullopt, std::nullopt, "word"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(t.IntAt(c.row, c.col), c.as_int) << c.row << "," << c.col;
    EXPECT_EQ(t.FloatAt(c.row, c.col), c.as_float) << c.row << "," << c.col;
    EXPECT_EQ(t.TextAt(c.row, c.col), c.as_text) << c.row << "," << c.col;
  }
  // Ids are matched by value: "007" is found as 7 and "-0" as 0.
  EXPECT_EQ(t.RowIndex(7), 0);
  EXPECT_EQ(t.RowIndex(0), 1);
  // The loaded table holds its cells, not a copy of its input beside them.
  EXPECT_LT(t.MemoryBytes(), sizeof(engine::Table) + 1024);
}

// An integer cell holds what std::from_chars reads over its whole text, and a cell it refuses
// fails the load; a text cell read as an integer answers the same, though no bytes follow it.
TEST(TableReader, IntegerCellsReadAsFromCharsReadsThem) {
  // "/" and ":" are the characters just before "0" and just after "9", where a digit check with a
  // wrong bound would let them in. The long numbers lie on both sides of the int64 limits.
  std::vector<std::string> texts = {"0", "-0", "-", "--1", "+1", " 1", "1 ", "", "/", ":", "9:", "0/",
                                    "9223372036854775807", "-9223372036854775808", "9223372036854775808",
                                    "-9223372036854775809", "00000000000000000042", "-000000000000000001",
                                    "9999999999999999", "-9999999999999999", "10000000000000000"};
  std::string digits;
  // Grows 1, 12, 123 and so on up to 1234567890123456789, which still fits in int64, so each
  // length from 1 to 19 digits is tried with both signs.
  for (int n = 1; n <= 19; ++n) {
    digits += static_cast<char>('0' + n % 10);
    texts.push_back(digits);
    texts.push_back("-" + digits);
    // A byte that is no digit at the start, in the middle and at the end.
    for (std::size_t at : {std::size_t{0}, digits.size() / 2, digits.size() - 1}) {
      std::string bad = digits;
      bad[at] = n % 2 ? 'a' : '.';
      texts.push_back(bad);
    }
  }
  for (const std::string& text : texts) {
    int64_t want = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), want);
    // from_chars stops at the first character it cannot use and still reports success: for "9:" it
    // gives 9. Comparing p with the end of the text is what makes such a partial read count as
    // refused.
    const bool valid = !text.empty() && ec == std::errc() && p == text.data() + text.size();

    // The cell near the end of the bytes, and with a line of more than eight bytes after it.
    for (const char* after : {"\nend\n", "\n# a comment of some length\nend\n"}) {
      auto as_int = TableReader::Parse("i.wov", "wov 1\nId:INT\tV:BIGINT\n1\t" + text + after);
      ASSERT_EQ(as_int.table != nullptr, valid) << '"' << text << "\" " << as_int.error;
      if (valid) EXPECT_EQ(as_int.table->IntAt(0, 1), want) << text;
      else EXPECT_THAT(as_int.error, ::testing::HasSubstr("is not BIGINT")) << text;
    }

    // A STRING column accepts each of these texts at load, so a bad number shows only when the
    // cell is asked for as an integer.
    auto as_text = TableReader::Parse("t.wov", "wov 1\nId:INT\tV:STRING\n1\t" + text + "\nend\n");
    ASSERT_TRUE(as_text.table) << as_text.error;
    EXPECT_EQ(as_text.table->IntAt(0, 1), valid ? std::optional<int64_t>(want) : std::nullopt) << '"' << text << '"';
  }
}

// A real cell holds what std::from_chars reads over its whole text, to the bit, when that is
// finite; any other text fails the load. Texts at the edges of exactness (2^53, 10^22, 19 digits)
// and in every form: signs, points, exponents, forms from_chars refuses or reads only in part.
TEST(TableReader, RealCellsReadAsFromCharsReadsThem) {
  std::vector<std::string> texts = {
      "0", "-0", "0.0", "-0.0", "1.5", ".5", "5.", "-.5", "-5.", ".", "-", "", "1e5", "1E5", "1e+5", "1e-5", "1e",
      "1e+", "e5", "1.5e", "1.e5", "+1", "--1", " 1", "1 ", "1_", "1,5", "0x10", "inf", "-inf", "nan", "infinity",
      "1e400", "-1e400", "1e-400", "4.9e-324", "2.2250738585072014e-308", "1.7976931348623157e308", "0.1", "0.3",
      "9007199254740992", "9007199254740993", "9007199254740993.0", "-9007199254740993", "900719925474099.3",
      "1e22", "1e23", "1e-22", "1e-23", "4e22", "9007199254740993e-22", "123456789012345678", "1234567890123456789",
      "12345678901234567890", "0.1234567890123456789", "00000000000000000000.5", "1e0001", "1e001", "1e-0",
      "00.5e01", "1.5e-7", "3.14159265358979", "123.25", "42e-2", "7E+22", "1e2e3", "1.2.3", "1e5.5"};
  // Decimals of one to twenty digits, the point anywhere and exponents about the exact range.
  uint64_t seed = 7;
  // A fixed seed gives the same texts on every run. The unsigned product wraps by definition, and
  // the shift keeps the upper bits, since the low bits of such a generator repeat in short cycles.
  auto next = [&seed] { return (seed = seed * 6364136223846793005u + 1442695040888963407u) >> 33; };
  for (int i = 0; i < 400; ++i) {
    std::string digits;
    for (uint64_t n = next() % 20 + 1; n > 0; --n) digits += static_cast<char>('0' + next() % 10);
    if (next() % 2) digits.insert(next() % (digits.size() + 1), ".");
    // The remainder runs from 0 to 60, so exponents run from -30 to 30.
    if (next() % 2) digits += "e" + std::to_string(static_cast<int>(next() % 61) - 30);
    texts.push_back(next() % 3 ? digits : "-" + digits);
  }
  for (const std::string& text : texts) {
    double want = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), want);
    // from_chars accepts "inf" and "nan" over their whole text, but a table refuses them, hence
    // the extra isfinite.
    const bool valid = !text.empty() && ec == std::errc() && p == text.data() + text.size() && std::isfinite(want);
    // The cell near the end of the bytes, and with lines of some length after it.
    for (const std::string& after : {std::string("\nend\n"), "\n#" + std::string(200, '-') + "\nend\n"}) {
      auto as_real = TableReader::Parse("r.wov", "wov 1\nId:INT\tR:FLOAT\n1\t" + text + after);
      ASSERT_EQ(as_real.table != nullptr, valid) << '"' << text << "\" " << as_real.error;
      if (valid) {
        ASSERT_TRUE(as_real.table->FloatAt(0, 1)) << text;
        // Compares bit patterns because == would treat -0.0 and 0.0 as equal and let a lost sign
        // pass.
        EXPECT_EQ(std::bit_cast<uint64_t>(*as_real.table->FloatAt(0, 1)), std::bit_cast<uint64_t>(want)) << text;
      } else {
        EXPECT_THAT(as_real.error, ::testing::HasSubstr("is not FLOAT")) << text;
      }
    }
    auto as_text = TableReader::Parse("t.wov", "wov 1\nId:INT\tV:STRING\n1\t" + text + "\nend\n");
    ASSERT_TRUE(as_text.table) << as_text.error;
    const auto read = as_text.table->FloatAt(0, 1);
    // Asking a text cell for a real follows the same rule as loading a real column, including no
    // value for "inf" and "nan".
    ASSERT_EQ(read.has_value(), valid) << '"' << text << '"';
    if (valid) { EXPECT_EQ(std::bit_cast<uint64_t>(*read), std::bit_cast<uint64_t>(want)) << text; }
  }
}

// A row reads the same, cell for cell or refused with the same line, whether it stands among
// the last bytes or has lines of some length after it: rows are read in one pass where the bytes
// after them allow, and split line by line otherwise (as where a cell holds 0x08 or 0x0B, which
// the pass takes for a possible cell end).
TEST(TableReader, ARowReadsTheSameWhereverItStands) {
  // The last column a number or text.
  const std::vector<std::string> headers = {"wov 1\nId:INT\tN:STRING\tR:FLOAT\tK:STRINGTABLE\tB:BIGINT\n",
                                            "wov 1\nId:INT\tN:STRING\tR:FLOAT\tK:STRINGTABLE\tT:STRING\n"};
  // Holds good rows with and without a carriage return, cells longer than a short block, escapes,
  // the two control bytes, and rows with faults. A comment or blank row must add no row. Some
  // literals are split after \x0b because a following "b" or "1" would otherwise be read as part
  // of the hex number.
  const std::vector<std::string> rows = {
      "1\ta\t1.5\tk\t2",
      "1\ta\t1.5\tk\t2\r",
      "1\t\t0\t\t0",
      "1\t\t0\t\t0\r",
      "-5\ta\\tb\\nc\\\\d\\r\t-2e3\t\\\\\t-9223372036854775808",
      "7\t" + std::string(150, 'x') + "\t1\t" + std::string(70, 'y') + "\\t\t9223372036854775807",
      "7\tx\\\\\\\\y\t1\tz\\\\\t3",
      "7\tx\\\\\r\t1\tz\t3",
      "7\tx\r\t1\tz\t3",
      "7\ta\x0b" "b\x08\t1\tk\x08\t2",
      "7\ta\t1\tk\t2\x0b",
      "7\ta\t1\x0b\tk\t2",
      "7\ta\x0b" "1\tk\tz",
      "8\ta\\qb\t1\tk\t2",
      "8\ta\\\tb\t1\tk\t2",
      "8\ta\t1\tk\t2\\",
      "8\ta\t1\tk\t2\\\r",
      "8\ta\t1\tk",
      "8\ta\t1\tk\t2\t",
      "8\ta\tx\tk\t2",
      "8\ta\t1\tk\t9223372036854775808",
      "x\ta\t1\tk\t2",
      "\ta\t1\tk\t2",
      "#\ta\t1\tk\t2",
      "",
      "\r",
  };
  // The same row can load under one header and fail under the other: 9223372036854775808 is
  // refused as BIGINT but is fine as STRING. Both results are compared between the two positions.
  for (const std::string& header : headers)
    for (const std::string& row : rows) {
      const auto last = TableReader::Parse("p.wov", header + row + "\nend\n");
      const auto inner = TableReader::Parse("p.wov", header + row + "\n#" + std::string(200, '-') + "\nend\n");
      ASSERT_EQ(last.table != nullptr, inner.table != nullptr) << row;
      EXPECT_EQ(last.error, inner.error) << row;
      if (!last.table) continue;
      ASSERT_EQ(last.table->RowCount(), inner.table->RowCount()) << row;
      for (int r = 0; r < last.table->RowCount(); ++r)
        for (int col = 0; col < last.table->ColCount(); ++col) {
          // Each cell is read in all three ways, so a difference in stored kind shows up as well
          // as a difference in value.
          EXPECT_EQ(last.table->IntAt(r, col), inner.table->IntAt(r, col)) << row << " column " << col;
          EXPECT_EQ(last.table->FloatAt(r, col), inner.table->FloatAt(r, col)) << row << " column " << col;
          EXPECT_EQ(last.table->TextAt(r, col), inner.table->TextAt(r, col)) << row << " column " << col;
        }
    }
}

TEST(TableReader, ManyRowsInAnyIdOrderAreAllFoundAndRepeatsCaught) {
  std::string bytes = "wov 1\nId:BIGINT\tN:STRING\n";
  constexpr int kRows = 5000;
  for (int i = 0; i < kRows; ++i) {
    // Ids are scattered and alternate in sign: row 0 gets 0 and row 1 gets -427799002994593.
    // 1000003 is prime and larger than kRows, so no two rows share a remainder and all ids differ.
    // The largest product is about 10^15, well inside int64.
    const int64_t id = (i % 2 ? -1 : 1) * (int64_t{i} * 2654435761 % 1000003) * 1000000007;
    bytes += std::to_string(id) + "\tn" + std::to_string(i) + "\n";
  }
  auto load = TableReader::Parse("m.wov", bytes + "end\n");
  ASSERT_TRUE(load.table) << load.error;
  for (int i = 0; i < kRows; ++i) {
    const int64_t id = *load.table->GetRowId(i);
    ASSERT_EQ(load.table->RowIndex(id), i);
    ASSERT_EQ(load.table->GetString(id, 1), "n" + std::to_string(i));
  }
  // Each id is a multiple of 1000000007, so 1 cannot be among them.
  EXPECT_FALSE(load.table->HasRow(1));
  auto repeated = TableReader::Parse("m.wov", bytes + std::to_string(*load.table->GetRowId(1234)) + "\tx\nend\n");
  EXPECT_EQ(repeated.error, "table \"m.wov\": row id " + std::to_string(*load.table->GetRowId(1234)) +
                                " repeated (line " + std::to_string(kRows + 3) + ")");
}

// Text far longer than the first rows suggest grows its room, also in the middle of a row and
// between rows read line by line, keeps every cell whole, and gives back the room it overshot.
TEST(TableReader, TextPastTheRoomOfTheFirstRowsIsKeptWhole) {
  std::string bytes = "wov 1\nId:INT\tA:STRING\tB:STRING\n";
  std::vector<std::pair<std::string, std::string>> want;
  for (int i = 0; i < 2100; ++i) {
    // The first 100 rows hold one letter and an empty cell, so any size guessed from them is far
    // too small for the 200 to 249 letters that follow.
    const bool long_text = i >= 100;
    const std::string n = std::to_string(i);
    const std::string a = long_text ? std::string(200 + i % 50, 'x') + "\\t" + n : "a";
    const std::string b = long_text ? "b" + n : "";
    // Row numbers divisible by 97 end in CRLF, and those divisible by 89 are followed by a
    // comment, which mixes the line forms in among the long cells.
    bytes += n + "\t" + a + "\t" + b + (i % 97 == 0 ? "\r\n" : "\n");
    if (i % 89 == 0) bytes += "# a comment\n";
    // The escape takes two characters in the file and one in the table, so the expected text holds
    // a real tab.
    want.emplace_back(long_text ? std::string(200 + i % 50, 'x') + "\t" + n : a, b);
  }
  bytes += "end\n";
  auto load = TableReader::Parse("g.wov", bytes);
  ASSERT_TRUE(load.table) << load.error;
  ASSERT_EQ(load.table->RowCount(), static_cast<int>(want.size()));
  for (int r = 0; r < load.table->RowCount(); ++r) {
    ASSERT_EQ(load.table->TextAt(r, 1), want[static_cast<std::size_t>(r)].first) << "row " << r;
    ASSERT_EQ(load.table->TextAt(r, 2), want[static_cast<std::size_t>(r)].second) << "row " << r;
  }
  // Allows the table at most 1.3 times the size of its input.
  EXPECT_LT(load.table->MemoryBytes(), bytes.size() * 13 / 10);
}

TEST(TableReader, EmptyTableAndIdColumnsOfEveryIntegerType) {
  for (const char* type : {"INT", "INDEX", "V_INDEX", "BIGINT"}) {
    // "end" is the last thing in the bytes, with no line feed after it, and still closes the
    // table.
    auto load = TableReader::Parse("e.wov", std::string("wov 1\nId:") + type + "\nend");
    ASSERT_TRUE(load.table) << type << ": " << load.error;
    EXPECT_EQ(load.table->RowCount(), 0);
    EXPECT_EQ(load.table->ColCount(), 1);
  }
}

TEST(TableReader, RefusesMalformedTablesNamingTableFaultAndLine) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"empty", "", "table \"b.wov\": empty"},
      {"only blank lines", "\n\r\n", "table \"b.wov\": empty"},
      {"magic", "wov 2\nId:INT\nend\n", "table \"b.wov\": does not start with \"wov 1\" (line 1)"},
      {"truncated after the header", "wov 1\nId:INT\n", "table \"b.wov\": truncated: no \"end\" line"},
      {"truncated inside a row", "wov 1\nId:INT\tN:STRING\n1\tab", "table \"b.wov\": truncated: no \"end\" line"},
      {"truncated before the header", "wov 1\n", "table \"b.wov\": truncated: no \"end\" line"},
      {"unknown column type", "wov 1\nId:INT\tN:TEXT\nend\n",
       "table \"b.wov\": column \"N\" has the unknown type \"TEXT\" (line 2)"},
      {"lower-case type", "wov 1\nId:int\nend\n", "table \"b.wov\": column \"Id\" has the unknown type \"int\" (line 2)"},
      {"no type", "wov 1\nId\nend\n", "table \"b.wov\": column \"Id\" has no name:TYPE form (line 2)"},
      {"no name", "wov 1\nId:INT\t:STRING\nend\n", "table \"b.wov\": column \":STRING\" has no name:TYPE form (line 2)"},
      {"repeated column", "wov 1\nId:INT\tA:INT\tA:STRING\nend\n", "table \"b.wov\": column \"A\" repeated (line 2)"},
      {"text id column", "wov 1\nId:STRING\nend\n", "table \"b.wov\": column 0 is not an integer id column (line 2)"},
      {"repeated id", "wov 1\nId:INT\tN:STRING\n1\ta\n# c\n1\tb\nend\n", "table \"b.wov\": row id 1 repeated (line 5)"},
      {"row short of the header", "wov 1\nId:INT\tN:STRING\tM:STRING\n1\ta\nend\n",
       "table \"b.wov\": row has 2 cells for 3 columns (line 3)"},
      {"row longer than the header", "wov 1\nId:INT\n1\t\nend\n", "table \"b.wov\": row has 2 cells for 1 columns (line 3)"},
      {"id not a number", "wov 1\nId:INT\nx1\nend\n", "table \"b.wov\": cell \"x1\" of column \"Id\" is not INT (line 3)"},
      {"empty id", "wov 1\nId:INT\tN:STRING\n\ta\nend\n", "table \"b.wov\": cell \"\" of column \"Id\" is not INT (line 3)"},
      {"id past int64", "wov 1\nId:INT\n9223372036854775808\nend\n",
       "table \"b.wov\": cell \"9223372036854775808\" of column \"Id\" is not INT (line 3)"},
      {"plus sign", "wov 1\nId:INT\n+1\nend\n", "table \"b.wov\": cell \"+1\" of column \"Id\" is not INT (line 3)"},
      {"bad integer cell", "wov 1\nId:INT\tV:V_INDEX\n1\t2.5\nend\n",
       "table \"b.wov\": cell \"2.5\" of column \"V\" is not V_INDEX (line 3)"},
      {"bad float", "wov 1\nId:INT\tF:FLOAT\n1\t1,5\nend\n", "table \"b.wov\": cell \"1,5\" of column \"F\" is not FLOAT (line 3)"},
      {"infinite float", "wov 1\nId:INT\tF:FLOAT\n1\tinf\nend\n", "table \"b.wov\": cell \"inf\" of column \"F\" is not FLOAT (line 3)"},
      {"float out of range", "wov 1\nId:INT\tF:FLOAT\n1\t1e400\nend\n",
       "table \"b.wov\": cell \"1e400\" of column \"F\" is not FLOAT (line 3)"},
      {"nan float", "wov 1\nId:INT\tF:FLOAT\n1\tnan\nend\n", "table \"b.wov\": cell \"nan\" of column \"F\" is not FLOAT (line 3)"},
      {"unknown escape", "wov 1\nId:INT\tN:STRING\n1\ta\\qb\nend\n", "table \"b.wov\": bad escape in a cell (line 3)"},
      {"cut escape", "wov 1\nId:INT\tN:STRING\n1\tab\\\nend\n", "table \"b.wov\": bad escape in a cell (line 3)"},
      // A bad escape is the row's fault before a bad number or a wrong cell count, wherever it stands.
      {"bad escape after a bad number", "wov 1\nId:INT\tN:STRING\nx\ta\\qb\nend\n",
       "table \"b.wov\": bad escape in a cell (line 3)"},
      {"bad escape in a number cell", "wov 1\nId:INT\tN:STRING\n1\\q\tab\nend\n",
       "table \"b.wov\": bad escape in a cell (line 3)"},
      {"bad escape in a short row", "wov 1\nId:INT\tN:STRING\tM:STRING\n1\ta\\qb\nend\n",
       "table \"b.wov\": bad escape in a cell (line 3)"},
      {"escape cut by a tab", "wov 1\nId:INT\tN:STRING\tM:STRING\n1\ta\\\tb\nend\n",
       "table \"b.wov\": bad escape in a cell (line 3)"},
      {"good escape in a number cell", "wov 1\nId:INT\tN:STRING\n1\\t\ta\\tb\nend\n",
       "table \"b.wov\": cell \"1\\t\" of column \"Id\" is not INT (line 3)"},
      {"escape in the header", "wov 1\nId:INT\tN\\x:STRING\nend\n", "table \"b.wov\": bad escape in the header (line 2)"},
      {"text after end", "wov 1\nId:INT\nend\n1\n", "table \"b.wov\": text after \"end\" (line 4)"},
  };
  // Whole error strings are compared, so changing the wording of a message in the reader means
  // changing it here.
  for (const auto& c : cases) {
    engine::TableLoad load = TableReader::Parse("b.wov", c.bytes);
    EXPECT_FALSE(load.table) << c.what;
    EXPECT_EQ(load.error, c.error) << c.what;
  }
}

// Quoted input is cut to 40 bytes and its control characters are escaped, so a message stays on
// one line. In the second check, 39 letters are followed by a two-byte character; cutting at 40
// would keep half of it, so the cut falls at 39.
TEST(TableReader, ErrorLinesQuoteInputOnOneShortLine) {
  const std::string long_cell(200, 'x');
  auto load = TableReader::Parse("x\n.wov", "wov 1\nId:INT\n" + long_cell + "\nend\n");
  ASSERT_FALSE(load.table);
  EXPECT_EQ(load.error, "table \"x\\n.wov\": cell \"" + std::string(40, 'x') + "...\" of column \"Id\" is not INT (line 3)");
  // A cut never splits a character.
  EXPECT_EQ(engine::QuoteText(std::string(39, 'a') + "\xC3\xA9z"), "\"" + std::string(39, 'a') + "...\"");
  EXPECT_EQ(engine::QuoteText("a\"b\\c\td\re"), "\"a\\\"b\\\\c\\td\\re\"");
}

TEST(TableReader, RefusesBytesOverTheLimitBeforeReadingThem) {
  // A comment after "end" fills the bytes up to the limit.
  std::string bytes = "wov 1\nId:INT\nend\n#";
  // All the added bytes belong to the comment after "end", so size is the only thing that can be
  // wrong with this table.
  bytes.resize(TableReader::kMaxBytes + 1, 'x');
  auto load = TableReader::Parse("big.wov", bytes);
  EXPECT_FALSE(load.table);
  EXPECT_EQ(load.error, "table \"big.wov\": larger than the reader's limit");
  // The limit itself is still allowed; only one byte more is refused.
  bytes.resize(TableReader::kMaxBytes);
  EXPECT_TRUE(TableReader::Parse("big.wov", bytes).table);
}

// Resident memory in KiB ("VmRSS" or the peak "VmHWM") of this process.
std::optional<long> MemoryKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  // Lines look like "VmRSS:", some blanks, a number and "kB". rfind with position 0 matches only
  // at the start of a line, and stol skips the blanks and stops at the unit.
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return std::nullopt;
}

// Restarts the peak count at the present resident memory; false where the system has no such reset.
bool ResetPeakMemory() {
  // On Linux, writing 5 here sets VmHWM back to the current resident size.
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  // The stream buffers the write, so without the flush good() would answer before the system had
  // accepted or refused it.
  clear.flush();
  return clear.good();
}

TEST(TableReader, AFileOverTheLimitIsRefusedWithoutReadingIt) {
  test_support::TempAssets assets;
  engine::Engine eng({.resource_root = assets.root()});
  const std::filesystem::path file = assets.root() / "wov/huge.wov";
  assets.Write("/wov/huge.wov", "wov 1\nId:INT\nend\n");
  std::filesystem::resize_file(file, TableReader::kMaxBytes + 1);  // sparse: no disk spent

  // The peak is reset just before the load. Otherwise it could still hold a high mark from an
  // earlier test in this process, and the difference below would measure that.
  const bool peak_known = ResetPeakMemory();
  const std::optional<long> before = MemoryKiB("VmRSS");
  EXPECT_FALSE(eng.tables().LoadFile("huge.wov").table);
  EXPECT_THAT(eng.console().Lines(), ::testing::ElementsAre("table \"huge.wov\": larger than the reader's limit"));
  const std::optional<long> peak = MemoryKiB("VmHWM");
  if (peak_known && before && peak) {
    // The refusal may cost less than 4 MiB, whatever the file's size, so the size has to be
    // checked before room is made for the contents.
    EXPECT_LT(*peak - *before, 4 * 1024) << "KiB spent on a refused table";
  }

  // One byte less is read whole (and is a table: a comment line of zero bytes after "end").
  std::filesystem::resize_file(file, 0);
  // The final "#" turns the zero bytes that the next resize adds into a comment.
  assets.Write("/wov/huge.wov", "wov 1\nId:INT\nend\n#");
  std::filesystem::resize_file(file, TableReader::kMaxBytes);
  eng.console().Clear();
  EXPECT_TRUE(eng.tables().LoadFile("huge.wov").table);
  EXPECT_EQ(eng.console().Count(), 0u);
  // The skip stands last so that the checks that need no measurement have already run.
  if (!peak_known || !before || !peak) GTEST_SKIP() << "the peak memory cannot be measured here";
}

TEST(TableReader, FilesReadOneAfterAnotherKeepOnlyTheirOwnBytes) {
  test_support::TempAssets assets;
  engine::Engine eng({.resource_root = assets.root()});
  std::string big = "wov 1\nId:INT\tN:STRING\n";
  for (int i = 1; i <= 500; ++i) big += std::to_string(i) + "\tname " + std::to_string(i) + "\n";
  assets.Write("/wov/big.wov", big + "end\n");
  assets.Write("/wov/small.wov", "wov 1\nId:INT\n9\nend\n");
  assets.Write("/wov/cut.wov", "wov 1\nId:INT\n");
  // In the second round the large file is also read after the cut one, so each file follows
  // another of a different size.
  for (int round = 0; round < 2; ++round) {
    auto first = eng.tables().LoadFile("big.wov");
    ASSERT_TRUE(first.table) << first.error;
    EXPECT_EQ(first.table->RowCount(), 500);
    // A shorter file read into the room of a longer one holds none of the longer one's bytes.
    auto second = eng.tables().LoadFile("small.wov");
    ASSERT_TRUE(second.table) << second.error;
    EXPECT_EQ(second.table->RowCount(), 1);
    EXPECT_EQ(second.table->GetRowId(0), 9);
    // cut.wov is exactly the beginning of small.wov, which was read just before. If any of those
    // older bytes were still taken in, the missing row and "end" would appear and the load would
    // succeed.
    EXPECT_FALSE(eng.tables().LoadFile("cut.wov").table);
    // The first table still answers after two more loads, so it does not depend on the room its
    // file was read into.
    EXPECT_EQ(first.table->GetString(500, 1), "name 500");
  }
  EXPECT_THAT(eng.console().Lines(), ::testing::ElementsAre("table \"cut.wov\": truncated: no \"end\" line",
                                                            "table \"cut.wov\": truncated: no \"end\" line"));
}

TEST(TableReader, OnlyRegularFilesAreReadAndNoneWaits) {
  test_support::TempAssets assets;
  engine::Engine eng({.resource_root = assets.root()});
  const std::filesystem::path dir = assets.root() / "wov";
  // /dev/zero has no end and the FIFO has no writer, so reading either would never finish. A link
  // as such is not refused: the one to a regular file loads further down.
  std::filesystem::create_symlink("/dev/zero", dir / "zero.wov");
  ASSERT_EQ(::mkfifo((dir / "fifo.wov").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder.wov");
  assets.Write("/wov/real.wov", "wov 1\nId:INT\n7\nend\n");
  std::filesystem::create_symlink(dir / "real.wov", dir / "link.wov");
  for (const char* name : {"zero.wov", "fifo.wov", "folder.wov"}) EXPECT_FALSE(eng.tables().LoadFile(name).table) << name;
  EXPECT_THAT(eng.console().Lines(), ::testing::ElementsAre("table \"zero.wov\": not a regular file",
                                                            "table \"fifo.wov\": not a regular file",
                                                            "table \"folder.wov\": a folder"));
  auto linked = eng.tables().LoadFile("link.wov");
  ASSERT_TRUE(linked.table);
  EXPECT_EQ(linked.table->GetRowId(0), 7);
}

TEST(TableReader, FilesComeOnlyFromTheTableFolderAndFailuresPrintOneLine) {
  test_support::TempAssets assets;
  engine::Engine eng({.resource_root = assets.root()});
  assets.Write("/wov/ok.wov", "wov 1\nId:INT\n1\nend\n");
  // A valid table just outside the table folder: if a name could reach it the load would succeed,
  // so only the check of the name can make it fail.
  assets.Write("/secret.wov", "wov 1\nId:INT\n1\nend\n");
  EXPECT_TRUE(eng.tables().LoadFile("ok.wov").table);
  EXPECT_EQ(eng.console().Count(), 0u);

  struct Case {
    std::string name;
    std::string line;
  };
  // The backslash form is refused as well, though on Linux a backslash does not separate folders.
  // It appears doubled in the message because names are quoted with escapes.
  const std::vector<Case> cases = {
      {"../secret.wov", "table \"../secret.wov\": not a plain file name"},
      {"sub/ok.wov", "table \"sub/ok.wov\": not a plain file name"},
      {"..\\secret.wov", "table \"..\\\\secret.wov\": not a plain file name"},
      {"..", "table \"..\": not a plain file name"},
      {"", "table \"\": not a plain file name"},
      {"missing.wov", "table \"missing.wov\": file not found"},
  };
  for (const auto& c : cases) {
    // Clearing before each case lets ElementsAre check that this one failure printed exactly one
    // line.
    eng.console().Clear();
    EXPECT_FALSE(eng.tables().LoadFile(c.name).table) << c.name;
    EXPECT_THAT(eng.console().Lines(), ::testing::ElementsAre(c.line)) << c.name;
  }

  eng.console().Clear();
  assets.Write("/wov/bad.wov", "wov 1\nId:INT\n");
  EXPECT_FALSE(eng.tables().LoadFile("bad.wov").table);
  // LoadBytes reads no file; the name it is given serves the message, and a failure is printed
  // just as for LoadFile.
  EXPECT_FALSE(eng.tables().LoadBytes("sent.wov", "wov 1\nId:NUMBER\nend\n").table);
  EXPECT_THAT(eng.console().Lines(),
              ::testing::ElementsAre("table \"bad.wov\": truncated: no \"end\" line",
                                     "table \"sent.wov\": column \"Id\" has the unknown type \"NUMBER\" (line 2)"));
  eng.console().Clear();
  EXPECT_TRUE(eng.tables().LoadBytes("sent.wov", "wov 1\nId:INT\nend\n").table);
  EXPECT_EQ(eng.console().Count(), 0u);
}

}  // namespace
