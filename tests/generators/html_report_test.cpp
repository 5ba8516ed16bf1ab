// The HTML report against golden cases: each folder of tests/data/html/ holds
// a model file (input.ker) and the pages expected from it (expected/).
#include "generators/html_report.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "model/model.h"
#include "tests/support/files.h"
#include "tests/support/model_builders.h"

namespace fs = std::filesystem;

namespace {

// Reads the case's input model into a fresh model.
bool ReadInput(const std::string& name) {
  return StartModelFromFile(TestData("html/" + name + "/input.ker"));
}

// A folder for the program (holding the key picture) and one for the report.
class HtmlReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "app");
    fs::create_directories(dir_ / "report");
    fs::copy_file(fs::path(KDM_SOURCE_DIR) / "resources" / KEY_PICTURE_NAME,
                  dir_ / "app" / KEY_PICTURE_NAME);
  }
  void TearDown() override { SetFixedNow(std::nullopt); }
  std::string AppDir() const { return (dir_ / "app").string() + "/"; }
  cScratchFolder scratch_{"kdm_html"};
  const fs::path dir_ = scratch_.Dir();
};

}  // namespace

// The shop with texts that need escaping, a DESC index column and a third
// table without columns, whose empty primary-key index is not shown.
TEST_F(HtmlReportTest, ShopWithMarkupInItsTextsGivesTheExpectedPages) {
  ASSERT_TRUE(ReadInput("shop_escaped"));
  fs::path report = dir_ / "report" / "report.htm";
  ASSERT_EQ(WriteHtmlReport(report.string(), AppDir(), "models/shop&co.ker"), 1);
  fs::path expected = TestData("html/shop_escaped/expected");
  int pages = 0;
  for (const auto& entry : fs::directory_iterator(expected)) {
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(ReadBytes(dir_ / "report" / entry.path().filename()), ReadBytes(entry.path()));
    ++pages;
  }
  EXPECT_EQ(pages, 6);
  EXPECT_EQ(ReadBytes(dir_ / "report" / KEY_PICTURE_NAME),
            ReadBytes(fs::path(KDM_SOURCE_DIR) / "resources" / KEY_PICTURE_NAME));
  // Exactly the frameset, two fixed pages, three table pages and the picture.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "report"), fs::directory_iterator()), 7);
}

TEST_F(HtmlReportTest, ModelWithoutTablesAndAnUntitledModel) {
  StartEmptyModel();
  fs::path report = dir_ / "report" / "r.htm";
  ASSERT_EQ(WriteHtmlReport(report.string(), AppDir(), ""), 1);
  std::string info = ReadBytes(dir_ / "report" / "rep_info.htm");
  EXPECT_NE(info.find("<TR><TD>FILENAME:</TD><TD>&nbsp;</TD></TR>\r\n"), std::string::npos);
  EXPECT_NE(info.find("<TR><TD>Number of tables</TD><TD>0</TD></TR>\r\n"), std::string::npos);
  std::string left = ReadBytes(dir_ / "report" / "rep_left.htm");
  EXPECT_NE(left.find("<TABLE border=0 cellspacing=0 cellpadding=1>\r\n</TABLE>\r\n"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "report" / "rep_00.htm"));
}

TEST_F(HtmlReportTest, TablePagesAreNumberedByPosition) {
  StartEmptyModel();
  for (int i = 0; i < 101; ++i) MakeEntity("T" + std::to_string(i));
  ASSERT_EQ(WriteHtmlReport((dir_ / "report" / "r.htm").string(), AppDir(), ""), 1);
  EXPECT_NE(ReadBytes(dir_ / "report" / "rep_10.htm").find("<B>T10</B>"), std::string::npos);
  EXPECT_NE(ReadBytes(dir_ / "report" / "rep_100.htm").find("<B>T100</B>"), std::string::npos);
  EXPECT_NE(ReadBytes(dir_ / "report" / "rep_left.htm")
                .find("<TR bgcolor=e0e0e0><TD><font size=2><a href=\"rep_01.htm\""),
            std::string::npos);
}

TEST_F(HtmlReportTest, FailuresReturnZero) {
  ASSERT_TRUE(ReadInput("shop_escaped"));
  std::string reason;
  // A bare file name, tried inside the scratch folder so that nothing could
  // land in the working directory.
  const fs::path here = fs::current_path();
  fs::current_path(dir_);
  EXPECT_EQ(WriteHtmlReport("report.htm", AppDir(), "", &reason), 0);
  EXPECT_FALSE(fs::exists("report.htm"));
  fs::current_path(here);
  EXPECT_EQ(reason, "the path names no folder");
  EXPECT_EQ(WriteHtmlReport((dir_ / "missing" / "r.htm").string(), AppDir(), "", &reason), 0);
  EXPECT_EQ(reason, "cannot create a file in the folder " + (dir_ / "missing").string() +
                        ": No such file or directory");
  // A table page that cannot be created: no page is written, not even those
  // before it, and no temporary file stays.
  fs::create_directories(dir_ / "report" / "rep_01.htm");
  EXPECT_EQ(WriteHtmlReport((dir_ / "report" / "r.htm").string(), AppDir(), "", &reason), 0);
  EXPECT_EQ(reason, "rep_01.htm: cannot create the file: Is a directory");
  EXPECT_FALSE(fs::exists(dir_ / "report" / "rep_00.htm"));
  EXPECT_FALSE(fs::exists(dir_ / "report" / "rep_02.htm"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "report"), fs::directory_iterator()), 1);
}

TEST_F(HtmlReportTest, KeyPictureComesFromTheApplicationDirectoryFirst) {
  EXPECT_EQ(FindKeyPicture(AppDir()), AppDir() + KEY_PICTURE_NAME);
  // Elsewhere it is found beside the program (the build puts one there).
  std::string fallback = FindKeyPicture((dir_ / "report").string() + "/");
  EXPECT_NE(fallback, (dir_ / "report" / KEY_PICTURE_NAME).string());
}

TEST(HtmlEscape, EscapesMarkupCharacters) {
  EXPECT_EQ(HtmlEscape("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e'f");
  EXPECT_EQ(HtmlEscape("<script>alert(1)</script>"), "&lt;script&gt;alert(1)&lt;/script&gt;");
  EXPECT_EQ(HtmlEscape("plain \x8a text"), "plain \x8a text");
}

// The information page names every server of the list by its name.
TEST(HtmlInfoPage, NamesEachServer) {
  for (const auto& server : cServerCatalogue::servers) {
    SCOPED_TRACE(server.code);
    StartEmptyModel();
    gModel.stamp.server = server.code;
    EXPECT_NE(BuildInfoPage("m.ker").find(std::string("<TR><TD>DB SERVER:</TD><TD>") + server.name +
                                          "&nbsp;</TD></TR>\r\n"),
              std::string::npos);
  }
  EXPECT_STREQ(cServerCatalogue::servers[6].name, "SQLite");
  SetFixedNow(std::nullopt);
}
