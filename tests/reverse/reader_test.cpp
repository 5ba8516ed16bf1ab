// Statement reading and the lexical operations.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "reverse_test_util.h"

namespace {

std::vector<std::string> Statements(const std::string& script) {
  std::FILE* f = std::tmpfile();
  std::fwrite(script.data(), 1, script.size(), f);
  std::rewind(f);
  cScriptFile file(f);
  std::vector<std::string> out;
  std::string text;
  while (!file.AtEnd())
    if (ReadStatement(file, text)) out.push_back(text);
  std::fclose(f);
  return out;
}

struct cStatementCase {
  const char* name;
  std::string script;
  std::vector<std::string> statements;
};

TEST(ReadStatement, CutsScriptsIntoStatements) {
  const std::string w99(99, 'w'), w101(101, 'w'), w119(119, 'w');
  const std::vector<cStatementCase> cases = {
      {"empty", "", {}},
      {"one", "create table T (A int);\n", {"create table T (A int);"}},
      {"lines tabs blank lines",
       "CREATE TABLE T\n(\n\tA  INTEGER,\n\n\tB CHAR (10)\n);\n",
       {"CREATE TABLE T ( A INTEGER, B CHAR (10) );"}},
      {"go line",
       "CREATE TABLE T (A INT)\r\ngo\r\nALTER TABLE T ADD PRIMARY KEY (A)\r\nGO\r\n",
       {"CREATE TABLE T (A INT) go", "ALTER TABLE T ADD PRIMARY KEY (A) GO"}},
      {"first go does not end", "go x go\n", {"go x go"}},
      {"go inside a word", "x ergo y;\n", {"x ergo y;"}},
      {"last without terminator is lost", "a;\nb c", {"a;"}},
      {"semicolon inside a word", "x;y z;\n", {"x;y z;"}},
      {"slash ends", "a/ b;\n", {"a/", "b;"}},
      {"no final newline", "a b;", {"a b;"}},
      {"CR only", "a\rb;\rc;\r", {"a b;", "c;"}},
      {"NUL kept", std::string("a\0b;\n", 5), {std::string("a\0b;", 4)}},
      {"100-character word", "x " + w99 + ";\n", {"x " + w99 + ";"}},
      {"101-character word drops its statement", "x " + w101 + " y;\nz;\n", {"z;"}},
      {"long last word: the skip runs through the next statement",
       "x " + w119 + ";\ny;\nz;\n",
       {"z;"}},
      {"skip stops at a word ending in go", "x " + w101 + " a ergo b;\nc;\n", {"b;", "c;"}},
      {"skip stops at a slash", "x " + w101 + " a/b c;\nd;\n", {"c;", "d;"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Statements(c.script), c.statements) << c.name;
}

TEST(ReadStatement, WordsAcrossTheReadBuffer) {
  // The reader takes the file in pieces of 64 KiB: the piece boundary falls at
  // every place of a short statement, of a 100-character word, of a word just
  // too long, and between "g" and "o".
  const std::size_t piece = 1 << 16;
  const std::string w99(99, 'w'), w101(101, 'v');
  struct cBoundaryCase {
    std::string tail;
    std::vector<std::string> statements;
  };
  const std::vector<cBoundaryCase> cases = {
      {"ab cd;\nef;\n", {"ab cd;", "ef;"}},
      {"x " + w99 + ";\ny;\n", {"x " + w99 + ";", "y;"}},
      {"x " + w101 + " a;\nb;\n", {"b;"}},
      {"a b\ngo\nc;\n", {"a b go", "c;"}},
  };
  for (const auto& c : cases)
    for (std::size_t at = 0; at <= c.tail.size(); ++at) {
      // Leading blank lines place the boundary `at` bytes into the tail.
      std::string script = std::string(piece - at, '\n') + c.tail;
      EXPECT_EQ(Statements(script), c.statements) << c.tail << " at " << at;
    }
}

TEST(ReadStatement, SkipTestsLongWordsPieceByPiece) {
  // A 450-character word arrives as pieces of 200, 200 and 50: a ";" in the
  // last piece ends the skip.
  std::string longWord = std::string(430, 'w') + ";" + std::string(19, 'w');
  EXPECT_EQ(Statements("x " + std::string(101, 'v') + " " + longWord + " a;\nb;\n"),
            (std::vector<std::string>{"a;", "b;"}));
  // "go" at the end of the first 200-character piece ends it too; the rest of
  // the word then starts the next statement.
  std::string goWord = std::string(198, 'w') + "go" + std::string(10, 'u');
  EXPECT_EQ(Statements("x " + std::string(101, 'v') + " " + goWord + " a;\nb;\n"),
            (std::vector<std::string>{"uuuuuuuuuu a;", "b;"}));
}

TEST(ReadStatement, HugeWordNeedsNoMemoryOfItsLength) {
  // 50 MB without a blank, then a statement: the word is skipped, the
  // statement after the skip is read. The kept text never exceeds a word limit.
  std::FILE* f = std::tmpfile();
  std::fputs("create table A (x int) ", f);
  std::string chunk(1 << 20, 'q');
  for (int i = 0; i < 50; ++i) std::fwrite(chunk.data(), 1, chunk.size(), f);
  std::fputs(" tail;\ncreate table B (y int);\n", f);
  std::rewind(f);
  cScriptFile file(f);
  std::vector<std::string> out;
  std::string text;
  while (!file.AtEnd()) {
    if (ReadStatement(file, text)) out.push_back(text);
    EXPECT_LE(text.capacity(), 4096u);
  }
  std::fclose(f);
  EXPECT_EQ(out, (std::vector<std::string>{"create table B (y int);"}));
}

struct cNameCase {
  const char* text;
  bool ok;
  const char* name;
  const char* rest;
};

TEST(ReadName, PlainDottedAndDelimitedNames) {
  const std::string n48(48, 'n'), n49(49, 'n');
  const std::string long48 = n48 + " x", long49 = n49 + " x", qualified = n49 + ".B x";
  const std::vector<cNameCase> cases = {
      {"  Orders (", true, "Orders", " ("},
      {"[Order Details] x", true, "Order Details", " x"},
      {"dbo.Orders (", true, "Orders", " ("},
      {"[dbo].[Orders] (", true, "Orders", " ("},
      {"owner.[My Table],", true, "My Table", ","},
      {"\"Order \"\"Q\"\"\" x", true, "Order \"Q\"", " x"},
      {"[a]]b-c.d] x", true, "a]b-c.d", " x"},
      {"\"ora\".\"T 1\" (", true, "T 1", " ("},
      {"'quoted' x", true, "'quoted'", " x"},
      {long48.c_str(), true, n48.c_str(), " x"},
      {long49.c_str(), false, "", ""},
      {qualified.c_str(), true, "B", " x"},
      {"Orders", false, "", ""},
      {"(x", false, "", ""},
      {"-1 x", false, "", ""},
      {"[] x", false, "", ""},
      {"[abc", false, "", ""},
      {"dbo. Orders x", false, "", ""},
      {"a[b] x", true, "a", "[b] x"},
  };
  for (const auto& c : cases) {
    const char* cur = c.text;
    std::string name = "unchanged";
    EXPECT_EQ(ReadName(cur, name), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(name, c.name) << c.text;
      EXPECT_STREQ(cur, c.rest) << c.text;
    } else {
      EXPECT_EQ(cur, c.text) << "a failure leaves the cursor: " << c.text;
      EXPECT_EQ(name, "unchanged");
    }
  }
}

TEST(Lexer, KeywordsCharsAndNumbers) {
  struct cKeywordCase {
    const char* text;
    const char* keyword;
    bool ok;
    const char* rest;
  };
  const std::vector<cKeywordCase> keywords = {
      {" TABLE x", "table ", true, "x"},
      {"Table\tx", "table ", false, ""},
      {"tablex", "table ", false, ""},
      {"key(a)", "key", true, "(a)"},
      {"keys", "key", true, "s"},
      {"ke", "key", false, ""},
      {"sp_AddType 'x'", "sp_addtype ", true, "'x'"},
  };
  for (const auto& c : keywords) {
    const char* cur = c.text;
    EXPECT_EQ(MatchKeyword(cur, c.keyword), c.ok) << c.text;
    EXPECT_STREQ(cur, c.ok ? c.rest : c.text) << c.text;
  }
  const char* cur = "  ( x";
  EXPECT_TRUE(ExpectChar(cur, '('));
  EXPECT_STREQ(cur, " x");
  EXPECT_FALSE(ExpectChar(cur, ')'));
  EXPECT_STREQ(cur, " x");

  std::string number;
  cur = " 12)";
  EXPECT_TRUE(ReadNumber(cur, number));
  EXPECT_EQ(number, "12");
  EXPECT_STREQ(cur, ")");
  cur = " 12";
  EXPECT_FALSE(ReadNumber(cur, number)) << "a run that reaches the end of the text";
  cur = " x1)";
  EXPECT_FALSE(ReadNumber(cur, number));
}

}  // namespace
