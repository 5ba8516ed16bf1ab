/*
 * Checks the data type catalogue, the server names, the default server stored in a profile file,
 * and the stamp and add-in texts of the global model. Server codes are single bits, and a type is
 * offered to a server when their bits meet. The default server makes a round trip:
 * SetDefaultServer writes it to the profile, DefaultServer reads it back, and ResetStamp puts it
 * into the model's stamp. Lookup by name then depends on that stamp, so tests set its server
 * before they search.
 */
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "fileio/safe_write.h"
#include "fixture.h"
#include "model/profile.h"
#include "tests/support/files.h"

using CatalogueTest = ModelTest;

TEST_F(CatalogueTest, BuiltInTypesPerServer) {
  // Positions 0 to 61 hold ids 1 to 62. The extended types follow directly in the table, but their
  // ids start at EXTENDED_TYPE_FIRST_ID, which leaves 63 onwards to user types; past 62 a position
  // no longer gives the id.
  ASSERT_EQ(gModel.dataTypes.Count(), 62 + EXTENDED_TYPE_COUNT);
  for (int i = 0; i < 62; ++i) EXPECT_EQ(gModel.dataTypes.At(i)->id, i + 1);
  for (int i = 0; i < EXTENDED_TYPE_COUNT; ++i)
    EXPECT_EQ(gModel.dataTypes.At(62 + i)->id, EXTENDED_TYPE_FIRST_ID + i);
  struct Case {
    int32_t server;
    int offered;
  } cases[] = {{SERVER_SQLBASE, 15}, {SERVER_MSSQL, 43},      {SERVER_ORACLE, 21},
               {SERVER_SYBASE, 21},  {SERVER_POSTGRESQL, 20}, {SERVER_MYSQL, 24},
               {SERVER_SQLITE, 16}};
  for (const Case& c : cases) {
    int n = 0;
    for (const cDataType* t : gModel.dataTypes) n += TypeOfferedFor(*t, c.server);
    EXPECT_EQ(n, c.offered) << c.server;
  }
  EXPECT_EQ(FindDataType(7)->displayText, "CHAR(n)");
  EXPECT_EQ(FindDataType(15)->displayText, "DECIMAL(n,p)");
  EXPECT_EQ(FindDataType(17)->displayText, "DOUBLE PRECISION");
  EXPECT_TRUE(TypeOfferedFor(*FindDataType(50), SERVER_ORACLE));  // VARCHAR2(n)
  EXPECT_FALSE(TypeOfferedFor(*FindDataType(3), SERVER_ORACLE));  // BIT
  EXPECT_TRUE(TypeOfferedFor(*FindDataType(59), SERVER_MSSQL));   // NVARCHAR(n)
  EXPECT_TRUE(TypeOfferedFor(*FindDataType(62), 3));              // other codes share bits
}

// Name and kind must both match, the name in any letter case: CHAR is found as 7 with kind 1 but
// not with kind 2. No match gives 0, while UNKNOWN is a real entry with id 62.
TEST_F(CatalogueTest, FindDataTypeByName) {
  struct Case {
    const char* name;
    int16_t kind, id;
  } cases[] = {{"integer", 0, 22}, {"CHAR", 1, 7}, {"CHAR", 2, 0},   {"char varying", 1, 53},
               {"UNKNOWN", 0, 62}, {"", 0, 0},     {"NUMBER", 2, 32}};
  for (const Case& c : cases) EXPECT_EQ(FindDataTypeByName(c.name, c.kind), c.id) << c.name;
}

// A newer server's own type is found by name only for a server that offers
// it; ids 1 to 62 are found whatever the server.
TEST_F(CatalogueTest, NewerServersTypesByName) {
  struct Case {
    int32_t server;
    const char* name;
    int16_t kind, id;
  } cases[] = {
      {SERVER_MSSQL, "BOOLEAN", 0, 0},        {SERVER_POSTGRESQL, "boolean", 0, 1002},
      {SERVER_MYSQL, "BOOLEAN", 0, 1002},     {SERVER_SQLITE, "BOOLEAN", 0, 1002},
      {SERVER_POSTGRESQL, "BYTEA", 0, 1003},  {SERVER_MYSQL, "BYTEA", 0, 0},
      {SERVER_MYSQL, "LONGTEXT", 0, 1009},    {SERVER_POSTGRESQL, "LONGTEXT", 0, 0},
      {SERVER_POSTGRESQL, "INTEGER", 0, 22},  {SERVER_SQLITE, "CHAR", 1, 7},
      {SERVER_POSTGRESQL, "VARCHAR2", 1, 50}, {SERVER_ORACLE, "BIGINT", 0, 0},
  };
  for (const Case& c : cases) {
    // FindDataTypeByName takes no server argument; it reads this field, so BOOLEAN gives 0 for SQL
    // Server and 1002 for PostgreSQL.
    gModel.stamp.server = c.server;
    EXPECT_EQ(FindDataTypeByName(c.name, c.kind), c.id) << c.server << " " << c.name;
  }
  // Each newer server offers what a designer of it writes, and no type of
  // another server's own.
  EXPECT_TRUE(TypeOfferedFor(*FindDataType(1004), SERVER_POSTGRESQL));  // timestamptz
  EXPECT_FALSE(TypeOfferedFor(*FindDataType(1004), SERVER_MYSQL));
  EXPECT_FALSE(TypeOfferedFor(*FindDataType(5), SERVER_SQLITE));  // BLOB(n,p)
  // Being found and being offered differ: the table above finds VARCHAR2 as 50 under PostgreSQL,
  // though it is not offered there.
  EXPECT_FALSE(TypeOfferedFor(*FindDataType(50), SERVER_POSTGRESQL));
  EXPECT_TRUE(TypeOfferedFor(*FindDataType(45), SERVER_MYSQL));  // TINYINT
  EXPECT_EQ(FindDataType(1001)->displayText, "BIGINT");
}

TEST_F(CatalogueTest, UserTypesAndTheirLimit) {
  EXPECT_EQ(AddUserDataType("GEO", 0, 4)->id, 63);
  BuildDataTypes();
  EXPECT_EQ(gModel.dataTypes.Count(), 62 + EXTENDED_TYPE_COUNT);
  // The rebuild removed the first GEO, so its id is free again.
  EXPECT_EQ(AddUserDataType("GEO", 0, 4)->id, 63);
  while (gModel.dataTypes.Count() < MAX_DATA_TYPES) ASSERT_NE(AddUserDataType("T", 0, 1), nullptr);
  // Repeated names are accepted up to here; only the size of the table stops a further type, with
  // null and one refusal counted.
  EXPECT_EQ(AddUserDataType("T", 0, 1), nullptr);
  EXPECT_EQ(gModel.dataTypes.refused, 1);
}

TEST_F(CatalogueTest, ServerNames) {
  EXPECT_STREQ(ServerName(1), "Centura SQLBase");
  EXPECT_STREQ(ServerName(2), "Microsoft SQL Server");
  EXPECT_STREQ(ServerName(4), "Oracle");
  EXPECT_STREQ(ServerName(8), "Sybase");
  EXPECT_STREQ(ServerName(16), "PostgreSQL");
  EXPECT_STREQ(ServerName(32), "MySQL / MariaDB");
  EXPECT_STREQ(ServerName(64), "SQLite");
  // A code that is not exactly one known server, such as 3 (bits 1 and 2) or -1, falls back to the
  // first name.
  EXPECT_STREQ(ServerName(3), "Centura SQLBase");
  EXPECT_STREQ(ServerName(-1), "Centura SQLBase");
}

// Gives each test a profile path of its own. The variable is set before ModelTest::SetUp so that
// whatever the base set-up reads from the profile comes from there. SetUp does not create the
// folder "sub", which lets tests begin with neither file nor folder.
class ProfileTest : public ModelTest {
 protected:
  void SetUp() override {
    path = (dir / "sub" / "win.ini").string();
    setenv("KORDM_PROFILE", path.c_str(), 1);
    ModelTest::SetUp();
  }
  void WriteIni(const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteBytes(path, text);
  }
  // Must stand before dir: members are initialised in the order they are declared, and dir is
  // taken from scratch.
  cScratchFolder scratch{"kdm_profile"};
  const std::filesystem::path dir = scratch.Dir();
  std::string path;
};

TEST_F(ProfileTest, DefaultServer) {
  // Section and key match in any letter case, with blanks around them ignored, and the key counts
  // only inside its section. Zero, negative and non-numeric values give 1, but 3 is accepted
  // although it is no single server. The long number is cut to nine digits, as the tenth character
  // of the buffer ends the text.
  struct Case {
    const char* ini;
    int32_t server;
  } cases[] = {
      {nullptr, 1},
      {"[KORDM_ini]\nDefaultEngine=4\n", 4},
      {"[kordm_INI]\r\n defaultengine = 8 \r\n", 8},
      {"[KORDM_ini]\nDefaultEngine=0\n", 1},
      {"[KORDM_ini]\nDefaultEngine=-3\n", 1},
      {"[KORDM_ini]\nDefaultEngine=abc\n", 1},
      {"[KORDM_ini]\nDefaultEngine=3\n", 3},
      {"[KORDM_ini]\nDefaultEngine=12345678901234\n", 123456789},  // a 10-character buffer
      {"[Other]\nDefaultEngine=4\n", 1},
      {"DefaultEngine=4\n", 1},
      {"\x01\xff[KORDM_ini\nDefaultEngine=4", 1},
  };
  for (const Case& c : cases) {
    // Clears the file of the previous case, so that a null entry really means no file.
    std::filesystem::remove_all(dir);
    if (c.ini) WriteIni(c.ini);
    EXPECT_EQ(DefaultServer(), c.server) << (c.ini ? c.ini : "(no file)");
  }
}

TEST_F(ProfileTest, WritingKeepsTheRestAndCreatesTheFolder) {
  // Neither file nor folder exists yet, so this call has to create both.
  ASSERT_TRUE(SetDefaultServer(2));
  EXPECT_EQ(DefaultServer(), 2);
  WriteIni("; mine\n[Other]\nKey=v\n[KORDM_ini]\nDefaultEngine=2\nMore=1\n");
  ASSERT_TRUE(SetDefaultServer(8));
  // Only the value changes; the comment line, the other section and the key after it stay byte for
  // byte.
  EXPECT_EQ(ReadBytes(path), "; mine\n[Other]\nKey=v\n[KORDM_ini]\nDefaultEngine=8\nMore=1\n");
  gModel.stamp.ResetStamp();
  EXPECT_EQ(gModel.stamp.server, 8);
}

TEST_F(ProfileTest, UnwritableProfileReportsFailure) {
  // The file exists but is empty, so the failure below can come only from the injected error, and
  // the default read afterwards is 1.
  WriteIni("");
  // The hook is asked at each step of a write; an errno value makes that step fail and 0 lets it
  // go on.
  gWriteFault = [](int step, const std::string&) { return step == FW_CREATE ? EACCES : 0; };
  const bool written = SetDefaultServer(4);
  // The hook is global, so it is taken out before the checks; left in place, it would make later
  // writes fail too.
  gWriteFault = nullptr;
  EXPECT_FALSE(written);
  EXPECT_EQ(DefaultServer(), 1);
}

TEST_F(CatalogueTest, StampTexts) {
  cStamp& s = gModel.stamp;
  // Trailing blanks and tabs are dropped, and a text over 30 characters is cut to 30.
  s.SetStampText(s.project, "Project   \t");
  EXPECT_STREQ(s.project, "Project");
  s.SetStampText(s.author, std::string(40, 'a'));
  EXPECT_EQ(std::string(s.author), std::string(30, 'a'));
  // Seconds since 1970: this is 14:07:00 UTC on 5 March 1999, and the later value is 60 seconds
  // on, hence 14:08. ResetStamp fills created and empties modified and author; only MarkModified
  // sets modified.
  SetFixedNow(920642820);
  s.ResetStamp();
  EXPECT_STREQ(s.created, "05.03.1999 14:07");
  EXPECT_STREQ(s.modified, "");
  EXPECT_STREQ(s.author, "");
  EXPECT_EQ(s.x, 10);
  SetFixedNow(920642880);
  s.MarkModified();
  EXPECT_STREQ(s.modified, "05.03.1999 14:08");
  // Releases the fixed time, which would otherwise carry over into later tests.
  SetFixedNow(std::nullopt);
}

TEST_F(CatalogueTest, AddInTexts) {
  cAddInText& t = gModel.addIn;
  EXPECT_TRUE(t.SetAddInText(ADDIN_END, "line1\r\nline2"));
  EXPECT_EQ(t.endText, "line1\r\nline2");
  EXPECT_TRUE(t.SetAddInText(ADDIN_BEGIN, "abc"));
  EXPECT_EQ(t.beginText, "abc");
  t.ResetAddInTexts();
  // The joined text is empty only if both parts are, so one comparison covers the two.
  EXPECT_EQ(t.beginText + t.endText, "");
}
