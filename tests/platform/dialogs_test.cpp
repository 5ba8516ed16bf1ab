// Dialogs from templates: controls behind the ids, control messages, notifications, default
// button and Escape, colours, and a test acting inside a modal dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/testing.h"

namespace {

// Runs modal dialogs built from an in-memory template and checks what their controls,
// notifications, colours and results do. A test hands TestAnswerDialogs a handler, then calls
// DialogBoxParam; the handler acts on the open dialog as a user would, and the dialog procedure
// writes what it sees into file-level globals. Once DialogBoxParam has returned, the test compares
// those globals with what it expects. The fixture resets the result and the command list and makes
// fresh brushes for each test, so the procedure depends on SetUp having run.
const cDialogItemResource kItems[] = {
    {"STATIC", "&Name:", 100, 5, 5, 40, 8, SS_LEFT},
    {"EDIT", "", 101, 50, 5, 100, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"EDIT", "", 102, 50, 20, 100, 40, WS_BORDER | ES_MULTILINE | ES_WANTRETURN},
    {"BUTTON", "Not null", 103, 5, 65, 60, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {"BUTTON", "Cascade", 104, 5, 78, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP},
    {"BUTTON", "Restrict", 105, 5, 90, 60, 10, BS_AUTORADIOBUTTON},
    {"BUTTON", "Set null", 106, 5, 102, 60, 10, BS_AUTORADIOBUTTON},
    {"LISTBOX", "", 107, 80, 65, 80, 40, WS_BORDER | LBS_NOTIFY | LBS_SORT | WS_GROUP},
    {"COMBOBOX", "", 108, 80, 110, 80, 60, CBS_DROPDOWNLIST | CBS_SORT},
    {"BUTTON", "OK", IDOK, 20, 130, 40, 14, BS_DEFPUSHBUTTON | WS_GROUP},
    {"BUTTON", "Cancel", IDCANCEL, 70, 130, 40, 14, BS_PUSHBUTTON},
    {"BUTTON", "Later", 110, 120, 130, 40, 14, BS_PUSHBUTTON | WS_DISABLED},
};
// The last number is the length of kItems and must follow when a row is added or removed. WS_GROUP
// on 104 opens the radio group and on 107 closes it, which makes 104 to 106 exclusive of each
// other.
const cDialogResource kDialogs[] = {
    {"DLG_Test", "Test dialog", 180, 150, "MS Sans Serif", 8, kItems, 12}};
const cModule kModule{nullptr, 0, nullptr, 0, kDialogs, 1};

// What the dialog held at the moment OK was pressed. The defaults 0 and -1 cannot be mistaken for
// the radio id 106 and list index 1 that the first test expects.
struct cResult {
  std::string name, description, listText, comboText;
  bool notNull = false;
  int radio = 0, listIndex = -1;
  LRESULT listData = 0, comboData = 0;
};

cResult g_result;
// Filled in order of arrival and emptied at the end of WM_INITDIALOG, so it covers one dialog at a
// time.
std::vector<std::pair<int, int>> g_commands;  // (id, notification)
LPARAM g_initParam = 0;
HBRUSH g_dialogBrush = nullptr, g_staticBrush = nullptr;

// Returns TRUE for messages it has dealt with and FALSE for the rest; the colour messages return a
// brush instead. The OK branch reads the controls before EndDialog, while they still exist.
LRESULT TestDialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      g_initParam = lParam;
      SetDlgItemText(dlg, 101, "start");
      // Five characters is exactly the length of "start", so the text already there fits and
      // longer typing is cut.
      SendDlgItemMessage(dlg, 101, EM_LIMITTEXT, 5, 0);
      for (const char* s : {"b", "A", "c"}) {
        // The list is sorted, so the row an item lands on is known from the reply alone. "b" goes
        // to 0, "A" also to 0 and pushes "b" to 1, "c" goes to 2; the data set on a row has to
        // move along with its text.
        const LRESULT at =
            SendDlgItemMessage(dlg, 107, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        SendDlgItemMessage(dlg, 107, LB_SETITEMDATA, static_cast<WPARAM>(at), s[0]);
      }
      for (const char* s : {"SQLBase", "Oracle"}) {
        const LRESULT at =
            SendDlgItemMessage(dlg, 108, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        // The data tells the two entries apart after sorting: Oracle ends at index 0 with 4,
        // SQLBase at index 1 with 1.
        SendDlgItemMessage(dlg, 108, CB_SETITEMDATA, static_cast<WPARAM>(at), s[0] == 'O' ? 4 : 1);
      }
      SendDlgItemMessage(dlg, 108, CB_SETCURSEL, 0, 0);
      CheckRadioButton(dlg, 104, 106, 105);
      g_commands.clear();  // what the program did itself is not counted
      return TRUE;
    case WM_CTLCOLORDLG:
      return reinterpret_cast<LRESULT>(g_dialogBrush);
    case WM_CTLCOLORSTATIC:
      // Returning 0 gives no brush, so statics and buttons other than 100 keep their default
      // colours.
      if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) != 100) return 0;
      SetTextColor(reinterpret_cast<HDC>(wParam), RGB(255, 0, 0));
      return reinterpret_cast<LRESULT>(g_staticBrush);
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // Recorded before the id is looked at, so OK and Cancel show up in the list as well.
      g_commands.push_back({id, HIWORD(wParam)});
      if (id == IDOK) {
        g_result.name = GetDlgItemString(dlg, 101);
        g_result.description = GetDlgItemString(dlg, 102);
        g_result.notNull = IsDlgButtonChecked(dlg, 103) == BST_CHECKED;
        // The ids 104 to 106 are consecutive, and the checked one is stored as its id, not as an
        // offset.
        for (int r = 104; r <= 106; ++r)
          if (IsDlgButtonChecked(dlg, r)) g_result.radio = r;
        g_result.listIndex = static_cast<int>(SendDlgItemMessage(dlg, 107, LB_GETCURSEL, 0, 0));
        char text[32] = "";
        SendDlgItemMessage(dlg, 107, LB_GETTEXT, static_cast<WPARAM>(g_result.listIndex),
                           reinterpret_cast<LPARAM>(text));
        g_result.listText = text;
        g_result.listData = SendDlgItemMessage(dlg, 107, LB_GETITEMDATA,
                                               static_cast<WPARAM>(g_result.listIndex), 0);
        const LRESULT c = SendDlgItemMessage(dlg, 108, CB_GETCURSEL, 0, 0);
        SendDlgItemMessage(dlg, 108, CB_GETLBTEXT, static_cast<WPARAM>(c),
                           reinterpret_cast<LPARAM>(text));
        g_result.comboText = text;
        g_result.comboData =
            SendDlgItemMessage(dlg, 108, CB_GETITEMDATA, static_cast<WPARAM>(c), 0);
        // This value becomes the return value of DialogBoxParam.
        EndDialog(dlg, 1);
      } else if (id == IDCANCEL) {
        EndDialog(dlg, 2);
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_result = cResult{};
    g_commands.clear();
    g_dialogBrush = CreateSolidBrush(RGB(0, 0, 200));
    g_staticBrush = CreateSolidBrush(RGB(255, 255, 0));
  }
  // The handler goes first, because it captures locals of a test that has already ended. The
  // brushes were lent to the dialogs through the colour messages, so they are deleted here, after
  // the dialogs have closed.
  void TearDown() override {
    TestAnswerDialogs(nullptr);
    DeleteObject(g_dialogBrush);
    DeleteObject(g_staticBrush);
    PumpMessages();
  }
  // Order and number of notifications do not matter; one matching pair is enough.
  bool Saw(int id, int code) {
    for (const auto& c : g_commands)
      if (c.first == id && c.second == code) return true;
    return false;
  }
};

TEST_F(DialogsTest, ATestFillsTheControlsAndTheDefaultButtonTakesEnter) {
  // Taken before the dialog exists, to be compared with the count after it has closed.
  const int windows = TestWindowCount();
  std::string shownName;
  TestAnswerDialogs([&](HWND d, const std::string& name) {
    shownName = name;
    EXPECT_EQ(GetWindowTextString(d), "Test dialog");
    EXPECT_EQ(GetDlgItemString(d, 101), "start");
    EXPECT_EQ(GetDlgItemString(d, 100), "&Name:") << "the static keeps its text";
    // Typing replaces "start" and stops at the limit: eight characters go in and "abcde" remains.
    EXPECT_TRUE(TestTypeText(d, 101, "abcdefgh"));
    EXPECT_TRUE(Saw(101, EN_CHANGE));
    EXPECT_TRUE(TestTypeText(d, 102, "line one\r\nline two"));
    EXPECT_TRUE(TestClickButton(d, 103));
    EXPECT_TRUE(Saw(103, BN_CLICKED));
    EXPECT_TRUE(TestClickButton(d, 106));
    EXPECT_EQ(IsDlgButtonChecked(d, 105), BST_UNCHECKED) << "one radio button of the group";
    EXPECT_EQ(SendDlgItemMessage(d, 107, LB_GETCOUNT, 0, 0), 3);
    EXPECT_TRUE(TestSelectListItem(d, 107, 1));
    EXPECT_TRUE(Saw(107, LBN_SELCHANGE));
    EXPECT_TRUE(TestSelectListItem(d, 108, 1));
    EXPECT_TRUE(Saw(108, CBN_SELCHANGE));
    EXPECT_FALSE(TestClickButton(d, 110)) << "disabled";
    EXPECT_FALSE(TestClickButton(d, 101)) << "not a button";
    // Three items have the indexes 0 to 2, so 3 is one past the end.
    EXPECT_FALSE(TestSelectListItem(d, 107, 3));
    // Enter in the single-line edit presses the default button, so IDOK reaches the procedure,
    // which collects the results and ends the dialog with 1.
    TestKey(VK_RETURN, GetDlgItem(d, 101));
  });
  EXPECT_EQ(DialogBoxParam(&kModule, "DLG_Test", nullptr, TestDialogProc, 77), 1);
  EXPECT_EQ(shownName, "DLG_Test");
  EXPECT_EQ(g_initParam, 77);
  EXPECT_EQ(g_result.name, "abcde") << "limited to 5 characters";
  EXPECT_EQ(g_result.description, "line one\r\nline two");
  EXPECT_TRUE(g_result.notNull);
  EXPECT_EQ(g_result.radio, 106);
  EXPECT_EQ(g_result.listIndex, 1);
  EXPECT_EQ(g_result.listText, "b") << "sorted case-blind: A, b, c";
  EXPECT_EQ(g_result.listData, 'b');
  EXPECT_EQ(g_result.comboText, "SQLBase") << "sorted: Oracle, SQLBase";
  EXPECT_EQ(g_result.comboData, 1);
  PumpMessages();
  EXPECT_EQ(TestWindowCount(), windows) << "the dialog and its controls are gone";
}

TEST_F(DialogsTest, EscapeCancelsAndADialogLeftOpenByTheTestIsCancelled) {
  TestAnswerDialogs([&](HWND d, const std::string&) { TestKey(VK_ESCAPE, d); });
  EXPECT_EQ(DialogBoxParam(&kModule, "DLG_Test", nullptr, TestDialogProc, 0), 2);
  // Has to be checked before the next dialog opens, since its WM_INITDIALOG empties g_commands.
  EXPECT_TRUE(Saw(IDCANCEL, BN_CLICKED));
  TestAnswerDialogs([&](HWND, const std::string&) {});
  // The handler does nothing, so the dialog is still open when it returns; it must then end as
  // cancelled instead of waiting for input.
  EXPECT_EQ(DialogBoxParam(&kModule, "DLG_Test", nullptr, TestDialogProc, 0), IDCANCEL);
  // A template name that the module does not have gives -1, which differs from both results of the
  // procedure.
  EXPECT_EQ(DialogBoxParam(&kModule, "DLG_None", nullptr, TestDialogProc, 0), -1);
}

TEST_F(DialogsTest, TheDialogAndItsControlsTakeTheColoursTheProcedureGives) {
  TestAnswerDialogs([&](HWND d, const std::string&) {
    COLORREF text = 0, back = 0;
    // A failed ASSERT inside a handler leaves the handler alone; the test function carries on
    // after DialogBoxParam.
    ASSERT_TRUE(TestControlColours(d, 100, &text, &back));
    EXPECT_EQ(text, RGB(255, 0, 0));
    EXPECT_EQ(back, RGB(255, 255, 0));
    EXPECT_FALSE(TestControlColours(d, 101, &text, &back)) << "the edit got no brush";
    // The first control starts at (5, 5) in dialog units, so pixel (1, 1) shows the bare dialog
    // background.
    EXPECT_EQ(GrabWindow(d).At(1, 1), RGB(0, 0, 200));
  });
  DialogBoxParam(&kModule, "DLG_Test", nullptr, TestDialogProc, 0);
}

// Every check box and radio button coloured black on light grey; "Set null" disabled.
LRESULT GreyDialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      EnableWindow(GetDlgItem(dlg, 106), FALSE);
      EnableWindow(GetDlgItem(dlg, 103), FALSE);
      return TRUE;
    case WM_CTLCOLORSTATIC:
      SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 0));
      return reinterpret_cast<LRESULT>(GetStockObject(LTGRAY_BRUSH));
    default:
      return FALSE;
  }
}

TEST_F(DialogsTest, DisabledButtonsShowTheirTextGreyed) {
  TestAnswerDialogs([&](HWND d, const std::string&) {
    const cTestImage image = GrabWindow(d);
    // Pixels of the control's text colour (black) and of any darker grey than the background.
    auto count = [&](int id, bool black) {
      RECT r;
      GetWindowRect(GetDlgItem(d, id), &r);  // in the dialog's client area
      int n = 0;
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
          const COLORREF c = image.At(x, y);
          // The largest of the three components, so a pixel counts as dark when none of them is
          // bright. With the light grey background at 192, a grey of 128 passes the limit of 160
          // (0xA0) but not the one of 24, and black passes both.
          const int darkest = std::max({GetRValue(c), GetGValue(c), GetBValue(c)});
          if (black ? darkest < 24 : darkest < 0xA0) ++n;
        }
      return n;
    };
    struct {
      int id;
      bool enabled;
    } rows[] = {{105, true}, {104, true}, {106, false}, {103, false}};
    for (const auto& row : rows) {
      SCOPED_TRACE(row.id);
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(d, row.id)), row.enabled ? TRUE : FALSE);
      EXPECT_GT(count(row.id, false), 0) << "the text is drawn";
      if (row.enabled)
        EXPECT_GT(count(row.id, true), 0);
      else
        EXPECT_EQ(count(row.id, true), 0);
    }
  });
  DialogBoxParam(&kModule, "DLG_Test", nullptr, GreyDialogProc, 0);
}

// Control 102 is used because the procedure puts no length limit on it. The rows cover both ends
// of the range: 4294967295 is the largest unsigned 32-bit value and one more fails, while
// 2147483648 is one too many for a signed number.
TEST_F(DialogsTest, ItemNumbersAreReadOnlyWhenTheWholeTextIsANumber) {
  struct {
    const char* text;
    BOOL isSigned;
    BOOL translated;
    UINT value;
  } rows[] = {
      {"42", FALSE, TRUE, 42},         {" -7", TRUE, TRUE, static_cast<UINT>(-7)},
      {"-7", FALSE, FALSE, 0},         {"", FALSE, FALSE, 0},
      {"12a", FALSE, FALSE, 0},        {"4294967295", FALSE, TRUE, 4294967295u},
      {"4294967296", FALSE, FALSE, 0}, {"2147483648", TRUE, FALSE, 0},
  };
  TestAnswerDialogs([&](HWND d, const std::string&) {
    for (const auto& row : rows) {
      SetDlgItemText(d, 102, row.text);
      // Neither TRUE nor FALSE, so the check below fails if the call leaves the flag unwritten.
      BOOL translated = 2;
      EXPECT_EQ(GetDlgItemInt(d, 102, &translated, row.isSigned), row.value) << row.text;
      EXPECT_EQ(translated, row.translated) << row.text;
    }
    // The sign flag decides the text: without it the same bits would read 4294967281.
    SetDlgItemInt(d, 102, static_cast<UINT>(-15), TRUE);
    EXPECT_EQ(GetDlgItemString(d, 102), "-15");
  });
  DialogBoxParam(&kModule, "DLG_Test", nullptr, TestDialogProc, 0);
}

}  // namespace

namespace {

// Ends itself through its own message queue: exercises the real modal loop, not the test hook.
LRESULT SelfClosingProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) {
    // Posted, not sent, so that it is handled after initialisation, when the dialog's loop takes
    // it from the queue.
    PostMessage(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return TRUE;
  }
  if (msg == WM_COMMAND && LOWORD(wParam) == IDOK) {
    // 42 differs from the usual button ids, which shows that the number given to EndDialog is what
    // the caller receives.
    EndDialog(dlg, 42);
    return TRUE;
  }
  return FALSE;
}

LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(DialogsTest, AModalDialogRunsItsOwnLoopAndGivesItsOwnerBack) {
  WNDCLASS wc{};
  wc.lpfnWndProc = OwnerProc;
  wc.lpszClassName = "tOwner";
  RegisterClass(&wc);
  HWND owner = CreateWindowEx(0, "tOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                              200, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(DialogBoxParam(&kModule, "DLG_Test", owner, SelfClosingProc, 0), 42);
  // A modal dialog disables its owner while it runs; an owner left disabled would take no more
  // input.
  EXPECT_TRUE(IsWindowEnabled(owner));
  DestroyWindow(owner);
}

}  // namespace
