// Message boxes and the common dialogs, answered from the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.h"
#include "platform/testing.h"

namespace {

// Plays the user for the message box, file and font dialogs. Each test installs a lambda as the
// answer, makes the Win32-style call, then checks both the call's result and what reached the
// caller's structures. The lambdas capture the test's locals by reference, so assigning to such a
// local sets the next answer. TearDown takes the lambdas out again, since they would otherwise
// refer to locals of a finished test.
class CommonDialogsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    TestAnswerMessageBoxes(nullptr);
    TestAnswerFileDialogs(nullptr);
    TestAnswerFontDialogs(nullptr);
  }
};

TEST_F(CommonDialogsTest, AMessageBoxShowsItsTextAndGivesThePressedButton) {
  std::vector<cTestMessageBox> shown;
  int press = IDYES;
  TestAnswerMessageBoxes([&](const cTestMessageBox& box) {
    shown.push_back(box);
    return press;
  });
  EXPECT_EQ(
      MessageBox(nullptr, "Save changes?", "Kor Data Modeller", MB_YESNOCANCEL | MB_ICONQUESTION),
      IDYES);
  // An ASSERT, because the lines below index shown[0].
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Save changes?");
  EXPECT_EQ(shown[0].caption, "Kor Data Modeller");
  EXPECT_EQ(shown[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);
  // A box closed without a button: the safe answer of its kind.
  press = 0;
  EXPECT_EQ(MessageBox(nullptr, "x", "y", MB_YESNOCANCEL), IDCANCEL);
  EXPECT_EQ(MessageBox(nullptr, "x", "y", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBox(nullptr, "x", "y", MB_OK | MB_ICONERROR), IDOK);
}

TEST_F(CommonDialogsTest, FileDialogsAddTheDefaultExtensionAndConfirmOverwriting) {
  // A folder of the test's own, so that a file of another run cannot answer for it.
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) /
                                       ("kdm_common_dialogs_" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string dir = folder.string() + "/";
  const std::string existing = dir + "kdm_existing.ker";
  // The unnamed stream is destroyed at the end of the statement, which closes the file, so it
  // exists on disk before a dialog asks about it.
  std::ofstream(existing) << "x";

  cTestFileDialog seen{};
  std::string answer;
  TestAnswerFileDialogs([&](const cTestFileDialog& d) {
    seen = d;
    return answer;
  });
  int questions = 0, reply = IDNO;
  TestAnswerMessageBoxes([&](const cTestMessageBox& box) {
    ++questions;
    EXPECT_NE(box.text.find("already exists"), std::string::npos);
    return reply;
  });

  // In and out: holds the proposed name before the call and the chosen path after a successful
  // one.
  char file[300] = "model.ker";
  OPENFILENAME ofn{
      nullptr, "Model files (*.ker)\0*.ker\0\0",      file, sizeof file, "Save model as:",
      "ker",   OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY};
  // An empty answer stands for cancelling. In the first row "kdm_new" has no extension, so "ker"
  // is appended, and no question comes because that file does not exist. The two last rows differ
  // only in the reply to the overwrite question.
  struct {
    const char* name;
    std::string answer;
    int reply;
    BOOL result;
    std::string path;
    int questions;
  } rows[] = {
      {"new name without extension", dir + "kdm_new", IDNO, TRUE, dir + "kdm_new.ker", 0},
      {"cancelled", "", IDNO, FALSE, "", 0},
      {"existing, not replaced", existing, IDNO, FALSE, "", 1},
      {"existing, replaced", existing, IDYES, TRUE, existing, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A successful row leaves its path in the buffer, so the proposed name is written afresh for
    // each row.
    std::snprintf(file, sizeof file, "model.ker");
    answer = row.answer;
    reply = row.reply;
    questions = 0;
    EXPECT_EQ(GetSaveFileName(&ofn), row.result);
    EXPECT_EQ(questions, row.questions);
    EXPECT_EQ(std::string(file), row.result ? row.path : "model.ker") << "untouched on failure";
  }
  EXPECT_TRUE(seen.save);
  EXPECT_EQ(seen.title, "Save model as:");
  EXPECT_EQ(seen.initialFile, "model.ker");
  // The filter is split at its NUL characters: the label "Model files (*.ker)" first, then the
  // pattern "*.ker".
  ASSERT_EQ(seen.filter.size(), 2u);
  EXPECT_EQ(seen.filter[1], "*.ker");

  // Opening: the file must exist, and the path must fit the caller's buffer.
  OPENFILENAME open{
      nullptr,          "Model files (*.ker)\0*.ker\0\0", file, sizeof file, "Open model", "ker",
      OFN_FILEMUSTEXIST};
  answer = dir + "kdm_missing.ker";
  EXPECT_FALSE(GetOpenFileName(&open));
  answer = existing;
  EXPECT_TRUE(GetOpenFileName(&open));
  EXPECT_FALSE(seen.save);
  // Eight bytes cannot hold a path that ends in "kdm_existing.ker", so the call must fail and
  // leave the buffer empty rather than cut the path short.
  char tiny[8] = "";
  open.lpstrFile = tiny;
  open.nMaxFile = sizeof tiny;
  EXPECT_FALSE(GetOpenFileName(&open));
  EXPECT_STREQ(tiny, "");
  std::filesystem::remove_all(folder);
}

TEST_F(CommonDialogsTest, TheFontDialogChangesFontAndColourOnlyOnOk) {
  LOGFONT lf{};
  lf.lfHeight = -11;
  std::snprintf(lf.lfFaceName, LF_FACESIZE, "MS Sans Serif");
  CHOOSEFONT cf{nullptr, &lf, CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT, RGB(0, 0, 0)};
  bool ok = false;
  // Writes the new font and colour in both calls; only the returned ok decides whether they reach
  // lf and cf. After the first call lf must therefore still have height -11, not -20.
  TestAnswerFontDialogs([&](LOGFONT& font, COLORREF& colour) {
    EXPECT_STREQ(font.lfFaceName, "MS Sans Serif") << "starts from the caller's font";
    font.lfHeight = -20;
    font.lfWeight = FW_BOLD;
    colour = RGB(200, 0, 0);
    return ok;
  });
  EXPECT_FALSE(ChooseFont(&cf));
  EXPECT_EQ(lf.lfHeight, -11);
  EXPECT_EQ(cf.rgbColors, RGB(0, 0, 0));
  ok = true;
  EXPECT_TRUE(ChooseFont(&cf));
  EXPECT_EQ(lf.lfHeight, -20);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(cf.rgbColors, RGB(200, 0, 0));
}

}  // namespace
