// Dialogs from a module's templates, run modally, with a real Qt control behind each control id:
// buttons, check boxes, radio buttons, group boxes, edits, static texts, list boxes and drop-down
// lists. Their notifications reach the dialog as WM_COMMAND; their state is read and set with the
// usual control messages. A test may act inside a dialog instead of a person.
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstring>
#include <functional>
#include <unordered_map>

#include "platform/internal.h"
#include "platform/testing.h"

namespace {

// Stored in controlKind by MakeControl. Numbering starts at 1, which leaves 0 free for
// DialogControl to mean a control of whatever kind.
enum { CTL_BUTTON = 1, CTL_EDIT, CTL_STATIC, CTL_LISTBOX, CTL_COMBOBOX };

const char kDialogClass[] = "#32770";

// What one running dialog needs between DialogBoxParam and EndDialog. loop stays null until the
// dialog is really shown, so an EndDialog from WM_INITDIALOG or from a test only sets ended and
// result.
struct cDialogState {
  DLGPROC proc = nullptr;
  bool ended = false;
  LRESULT result = 0;
  QEventLoop* loop = nullptr;
};

// One entry for each dialog being run. DialogBoxParam adds it after the window is created and
// erases it before the window is destroyed, so DialogWindowProc finds no procedure outside that
// span.
std::unordered_map<HWND, cDialogState>& Dialogs() {
  static auto* dialogs = new std::unordered_map<HWND, cDialogState>;  // never destroyed
  return *dialogs;
}

// While this function is empty, dialogs wait for a person; once set, it is called in place of the
// modal loop.
std::function<void(HWND, const std::string&)>& TestAnswer() {
  static auto* answer = new std::function<void(HWND, const std::string&)>;  // never destroyed
  return *answer;
}

// The low four bits of a button's style hold one type number, not separate flags, so compare the
// result with ==.
DWORD ButtonType(HWND w) {
  return w->style & 0xF;
}

// Sends WM_COMMAND to the parent with the control's id in the low word, the notification code in
// the high word and the control itself in lParam. The Qt signal handlers end here, so a control
// that is no longer live or has no parent must be ignored.
void Notify(HWND control, UINT code) {
  if (IsLiveWindow(control) && control->parent)
    SendMessage(control->parent, WM_COMMAND, MAKEWPARAM(control->id, static_cast<int>(code)),
                reinterpret_cast<LPARAM>(control));
}

// The texts of the model keep CR LF line ends; Qt's multi-line editor uses LF alone.
QString ToEditor(const char* text, bool multiline) {
  QString s = FromAnsi(text);
  if (multiline) s.replace("\r\n", "\n");
  return s;
}
// The reverse of ToEditor: "a\nb" from a multi-line editor becomes "a\r\nb". A single-line text
// passes through unchanged.
std::string FromEditor(QString s, bool multiline) {
  if (multiline) s.replace("\n", "\r\n");
  return ToAnsi(s);
}

// Radio buttons from the group start (WS_GROUP) before `control` up to the next group start.
std::vector<HWND> RadioGroup(HWND control) {
  std::vector<HWND> siblings = ChildWindows(control->parent), group;
  for (HWND w : siblings) {
    if (w->style & WS_GROUP) {
      // A new group starts here. If the run just collected holds `control`, it is the one wanted;
      // otherwise it is dropped and collecting starts again. With A(group) B C D(group) E, asking
      // for C stops at D with A B C, while asking for E drops those and ends with D E.
      if (std::find(group.begin(), group.end(), control) != group.end()) break;
      group.clear();
    }
    group.push_back(w);
  }
  // The run may also hold other controls, such as a push button, so only the radio buttons are
  // passed on.
  std::vector<HWND> radios;
  for (HWND w : group)
    if (w->controlKind == CTL_BUTTON &&
        (ButtonType(w) == BS_AUTORADIOBUTTON || ButtonType(w) == BS_RADIOBUTTON))
      radios.push_back(w);
  return radios;
}

// Sets a check mark for the program, with signals blocked so that the dialog gets no notification.
// The "kdmChecked" property must change together with the Qt state, because the click handler in
// MakeControl restores a plain button from it. Push buttons are not checkable and group boxes are
// no QAbstractButton, so both are left alone.
void SetButtonCheck(HWND control, bool checked) {
  auto* button = qobject_cast<QAbstractButton*>(control->control);
  if (!button || !button->isCheckable()) return;
  QSignalBlocker block(button);
  button->setChecked(checked);
  button->setProperty("kdmChecked", checked);
}

// Creates the Qt widget behind a control window, chosen by class name and style, and connects its
// signals to Notify. The widget is a child of w->client, which owns it. An unknown class gives
// null, and ControlProc then leaves the window's messages to DefWindowProc.
QWidget* MakeControl(HWND w, const char* text) {
  const QString label = FromAnsi(text);
  const std::string& cls = w->cls->name;
  QWidget* parent = w->client;
  if (cls == "BUTTON") {
    w->controlKind = CTL_BUTTON;
    const DWORD type = ButtonType(w);
    if (type == BS_GROUPBOX) return new QGroupBox(label, parent);
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
      auto* b = new QPushButton(label, parent);
      b->setDefault(type == BS_DEFPUSHBUTTON);
      // Enter is resolved by DefaultButton through the dialog's WM_KEYDOWN, so Qt must not promote
      // whichever push button has the focus.
      b->setAutoDefault(false);
      QObject::connect(b, &QPushButton::clicked, b, [w] { Notify(w, BN_CLICKED); });
      return b;
    }
    QAbstractButton* b = nullptr;
    if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
      auto* r = new QRadioButton(label, parent);
      // Which radio buttons exclude each other follows the WS_GROUP runs in RadioGroup, not Qt's
      // rule of a shared parent widget.
      r->setAutoExclusive(false);
      b = r;
    } else {
      b = new QCheckBox(label, parent);
    }
    b->setProperty("kdmChecked", false);
    // Qt has already toggled the button when clicked arrives, so each type corrects or records
    // that state before the dialog hears of the click.
    QObject::connect(b, &QAbstractButton::clicked, b, [w, b, type] {
      if (type == BS_AUTOCHECKBOX) {
        b->setProperty("kdmChecked", b->isChecked());
      } else if (type == BS_AUTORADIOBUTTON) {
        // Setting the whole group also covers a click on the button already chosen: Qt has just
        // toggled it off, and this turns it on again.
        for (HWND other : RadioGroup(w)) SetButtonCheck(other, other == w);
      } else {
        // A plain check box or radio button changes only when its dialog says so.
        QSignalBlocker block(b);
        b->setChecked(b->property("kdmChecked").toBool());
      }
      Notify(w, BN_CLICKED);
    });
    return b;
  }
  if (cls == "EDIT") {
    w->controlKind = CTL_EDIT;
    if (w->style & ES_MULTILINE) {
      auto* e = new QPlainTextEdit(ToEditor(text, true), parent);
      e->setReadOnly(w->style & ES_READONLY);
      // QPlainTextEdit has no maximum length of its own, so EM_LIMITTEXT leaves the limit in this
      // property and the handler below applies it. Zero means no limit.
      e->setProperty("kdmLimit", 0);
      QObject::connect(e, &QPlainTextEdit::textChanged, e, [w, e] {
        const int limit = e->property("kdmLimit").toInt();
        // The text is cut after the change: with a limit of 5, pasting "abcdefg" leaves "abcde".
        // Without the blocker, setPlainText would enter this handler again; the dialog gets its
        // EN_CHANGE from the call below.
        if (limit > 0 && e->toPlainText().size() > limit) {
          QSignalBlocker block(e);
          e->setPlainText(e->toPlainText().left(limit));
        }
        Notify(w, EN_CHANGE);
      });
      return e;
    }
    auto* e = new QLineEdit(label, parent);
    e->setReadOnly(w->style & ES_READONLY);
    if (w->style & ES_PASSWORD) e->setEchoMode(QLineEdit::Password);
    QObject::connect(e, &QLineEdit::textChanged, e, [w] { Notify(w, EN_CHANGE); });
    return e;
  }
  if (cls == "STATIC") {
    w->controlKind = CTL_STATIC;
    auto* l = new QLabel(WithoutMnemonics(label), parent);
    const DWORD align = w->style & 0x3;
    // Mnemonic marks were taken out above because a label shows plain text; the two low style bits
    // choose the horizontal alignment.
    l->setAlignment((align == SS_CENTER  ? Qt::AlignHCenter
                     : align == SS_RIGHT ? Qt::AlignRight
                                         : Qt::AlignLeft) |
                    Qt::AlignTop);
    l->setWordWrap(true);
    return l;
  }
  if (cls == "LISTBOX") {
    w->controlKind = CTL_LISTBOX;
    auto* l = new QListWidget(parent);
    // Without LBS_NOTIFY the list stays silent, also towards the test functions that select or
    // double-click an item.
    if (w->style & LBS_NOTIFY) {
      // currentRowChanged fires for changes by the program too, which is why ListMessage blocks
      // the list's signals.
      QObject::connect(l, &QListWidget::currentRowChanged, l, [w] { Notify(w, LBN_SELCHANGE); });
      QObject::connect(l, &QListWidget::itemDoubleClicked, l, [w] { Notify(w, LBN_DBLCLK); });
    }
    return l;
  }
  if (cls == "COMBOBOX") {
    w->controlKind = CTL_COMBOBOX;
    auto* c = new QComboBox(parent);
    // CBS_DROPDOWNLIST has both type bits set and so serves as the mask. Testing the CBS_DROPDOWN
    // bit alone would make a plain drop-down list editable as well.
    if ((w->style & CBS_DROPDOWNLIST) == CBS_DROPDOWN) c->setEditable(true);
    // activated is emitted for a user's choice and not by setCurrentIndex, so TestSelectListItem
    // has to emit it itself.
    QObject::connect(c, &QComboBox::activated, c, [w] { Notify(w, CBN_SELCHANGE); });
    return c;
  }
  return nullptr;
}

// Where a new string goes: at the end, or in case-blind order for a sorted list.
int InsertPosition(const QStringList& items, const QString& text, bool sorted) {
  if (!sorted) return static_cast<int>(items.size());
  // Equal texts count as smaller, so a new one goes behind them: "BEE" added to "Ant", "bee",
  // "cat" lands at position 2.
  int i = 0;
  while (i < items.size() && QString::compare(items[i], text, Qt::CaseInsensitive) <= 0) ++i;
  return i;
}

// Converts the text to the program's 8-bit encoding and returns its length without the closing
// zero. A null buffer only asks for that length. With the default size nothing bounds the copy, so
// the caller's buffer must hold the length plus one byte.
LRESULT CopyOut(const QString& text, LPARAM buffer, size_t size = static_cast<size_t>(-1)) {
  const std::string s = ToAnsi(text);
  if (!buffer) return static_cast<LRESULT>(s.size());
  auto* out = reinterpret_cast<char*>(buffer);
  const size_t n = std::min(s.size(), size == static_cast<size_t>(-1) ? s.size() : size - 1);
  std::memcpy(out, s.data(), n);
  out[n] = 0;
  return static_cast<LRESULT>(n);
}

// Carries out the list box messages on the Qt list. Messages that name an item answer LB_ERR for
// an index outside 0 to count - 1, and messages not listed go to DefWindowProc.
LRESULT ListMessage(HWND w, QListWidget* l, UINT msg, WPARAM wParam, LPARAM lParam) {
  const int count = l->count();
  // The cast through a signed type turns an index of -1, passed as a huge unsigned wParam, back
  // into -1.
  const int index = static_cast<int>(static_cast<intptr_t>(wParam));
  const bool inRange = index >= 0 && index < count;
  QSignalBlocker block(l);  // no notification for what the program does itself
  switch (msg) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      const QString text = FromAnsi(reinterpret_cast<const char*>(lParam));
      QStringList items;
      for (int i = 0; i < count; ++i) items << l->item(i)->text();
      int at = msg == LB_INSERTSTRING && index >= 0 && index <= count
                   ? index
                   : InsertPosition(items, text, (w->style & LBS_SORT) != 0);
      // Inserting at -1 means appending, even in a sorted list, so it overrides the sorted
      // position found above.
      if (msg == LB_INSERTSTRING && index == -1) at = count;
      l->insertItem(at, text);
      return at;
    }
    case LB_DELETESTRING:
      if (!inRange) return LB_ERR;
      // takeItem removes the item from the list and hands over its ownership, so it must be
      // deleted here.
      delete l->takeItem(index);
      return l->count();
    case LB_RESETCONTENT:
      l->clear();
      return 0;
    case LB_SETCURSEL:
      if (!inRange) {
        // An index out of range, -1 included, clears the selection and still answers LB_ERR.
        l->setCurrentRow(-1);
        return LB_ERR;
      }
      l->setCurrentRow(index);
      return index;
    case LB_GETCURSEL:
      return l->currentRow() >= 0 ? l->currentRow() : LB_ERR;
    case LB_GETCOUNT:
      return count;
    case LB_GETTEXT:
      return inRange ? CopyOut(l->item(index)->text(), lParam) : LB_ERR;
    case LB_GETTEXTLEN:
      return inRange ? CopyOut(l->item(index)->text(), 0) : LB_ERR;
    case LB_SETITEMDATA:
      if (!inRange) return LB_ERR;
      // The program's value travels with the item, so it stays with the right text when others are
      // inserted or deleted. An item that was never given one reads back as 0.
      l->item(index)->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(lParam));
      return 0;
    case LB_GETITEMDATA:
      return inRange ? static_cast<LRESULT>(l->item(index)->data(Qt::UserRole).toLongLong())
                     : LB_ERR;
    default:
      return DefWindowProc(w, msg, wParam, lParam);
  }
}

// The combo box counterpart of ListMessage, with the same index rules and the same silence towards
// the dialog while the program makes changes.
LRESULT ComboMessage(HWND w, QComboBox* c, UINT msg, WPARAM wParam, LPARAM lParam) {
  const int count = c->count();
  const int index = static_cast<int>(static_cast<intptr_t>(wParam));
  const bool inRange = index >= 0 && index < count;
  QSignalBlocker block(c);
  switch (msg) {
    case CB_ADDSTRING: {
      const QString text = FromAnsi(reinterpret_cast<const char*>(lParam));
      QStringList items;
      for (int i = 0; i < count; ++i) items << c->itemText(i);
      // CB_ADDSTRING returns the position actually used, which in a sorted box need not be the
      // end; a caller attaching item data must use that index.
      const int at = InsertPosition(items, text, (w->style & CBS_SORT) != 0);
      c->insertItem(at, text);
      return at;
    }
    case CB_DELETESTRING:
      if (!inRange) return CB_ERR;
      c->removeItem(index);
      return c->count();
    case CB_RESETCONTENT:
      c->clear();
      return 0;
    case CB_SETCURSEL:
      c->setCurrentIndex(inRange ? index : -1);
      return inRange ? index : CB_ERR;
    case CB_GETCURSEL:
      return c->currentIndex() >= 0 ? c->currentIndex() : CB_ERR;
    case CB_GETCOUNT:
      return count;
    case CB_GETLBTEXT:
      return inRange ? CopyOut(c->itemText(index), lParam) : CB_ERR;
    case CB_SETITEMDATA:
      if (!inRange) return CB_ERR;
      c->setItemData(index, QVariant::fromValue<qlonglong>(lParam));
      return 0;
    case CB_GETITEMDATA:
      return inRange ? static_cast<LRESULT>(c->itemData(index).toLongLong()) : CB_ERR;
    default:
      return DefWindowProc(w, msg, wParam, lParam);
  }
}

// Asks the widget wherever the user may have changed the text. Labels, lists and combo boxes
// without an edit field fall through to w->text; for a label that is also the text with its
// mnemonic marks still in it.
QString ControlText(HWND w) {
  if (auto* e = qobject_cast<QLineEdit*>(w->control)) return e->text();
  if (auto* e = qobject_cast<QPlainTextEdit*>(w->control)) return e->toPlainText();
  if (auto* b = qobject_cast<QAbstractButton*>(w->control)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(w->control)) return g->title();
  if (auto* c = qobject_cast<QComboBox*>(w->control); c && c->isEditable()) return c->currentText();
  return FromAnsi(w->text.c_str());
}

// The window procedure shared by the five control classes. The first switch handles what must work
// before or without a Qt widget; everything after it relies on w->control. List and combo messages
// are passed on last, once the common text and button messages have been dealt with.
LRESULT ControlProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
      w->control = MakeControl(w, cs->lpszName);
      return 0;
    }
    case WM_SIZE:
      // The widget fills its host window, so resizing the window is all that is needed to resize
      // the control.
      if (w->control) w->control->setGeometry(0, 0, LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_KEYDOWN:
      // Enter and Escape belong to the dialog (a multi-line edit keeps its Enter).
      if ((wParam == VK_RETURN && !(w->style & ES_MULTILINE)) || wParam == VK_ESCAPE)
        return SendMessage(w->parent, WM_KEYDOWN, wParam, lParam);
      return 0;
    default:
      break;
  }
  if (!w->control) return DefWindowProc(w, msg, wParam, lParam);
  const bool multiline = (w->style & ES_MULTILINE) != 0;
  switch (msg) {
    // Only the cast that matches the widget takes effect. Signals stay live here, unlike in the
    // list messages, so giving an edit a new text reaches the dialog as EN_CHANGE.
    case WM_SETTEXT: {
      const char* text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      w->text = text;
      if (auto* e = qobject_cast<QLineEdit*>(w->control)) e->setText(FromAnsi(text));
      if (auto* e = qobject_cast<QPlainTextEdit*>(w->control))
        e->setPlainText(ToEditor(text, true));
      if (auto* b = qobject_cast<QAbstractButton*>(w->control)) b->setText(FromAnsi(text));
      if (auto* g = qobject_cast<QGroupBox*>(w->control)) g->setTitle(FromAnsi(text));
      if (auto* l = qobject_cast<QLabel*>(w->control)) l->setText(WithoutMnemonics(FromAnsi(text)));
      if (auto* c = qobject_cast<QComboBox*>(w->control); c && c->isEditable())
        c->setEditText(FromAnsi(text));
      return TRUE;
    }
    case WM_GETTEXTLENGTH:
      // Counts bytes after the line ends are converted back, to agree with WM_GETTEXT: "a", line
      // break, "b" in a multi-line edit counts 4, not 3.
      return static_cast<LRESULT>(FromEditor(ControlText(w), multiline).size());
    case WM_GETTEXT: {
      const std::string text = FromEditor(ControlText(w), multiline);
      auto* buffer = reinterpret_cast<char*>(lParam);
      const int size = static_cast<int>(wParam);
      if (!buffer || size <= 0) return 0;
      // One byte is kept for the closing zero: a buffer of 4 receives "abc" from "abcdef" and the
      // answer is 3.
      const int n = std::min(static_cast<int>(text.size()), size - 1);
      std::memcpy(buffer, text.data(), static_cast<size_t>(n));
      buffer[n] = 0;
      return n;
    }
    case EM_LIMITTEXT: {
      // A limit of 0 asks for the largest text, not for an empty one.
      const int limit = wParam ? static_cast<int>(wParam) : 0x7FFFFFFE;
      if (auto* e = qobject_cast<QLineEdit*>(w->control)) e->setMaxLength(limit);
      if (auto* e = qobject_cast<QPlainTextEdit*>(w->control)) e->setProperty("kdmLimit", limit);
      return 0;
    }
    case EM_SETREADONLY:
      if (auto* e = qobject_cast<QLineEdit*>(w->control)) e->setReadOnly(wParam != 0);
      if (auto* e = qobject_cast<QPlainTextEdit*>(w->control)) e->setReadOnly(wParam != 0);
      return TRUE;
    case BM_SETCHECK:
      // BST_CHECKED alone sets the mark; every other value clears it.
      SetButtonCheck(w, wParam == BST_CHECKED);
      return 0;
    case BM_GETCHECK: {
      auto* b = qobject_cast<QAbstractButton*>(w->control);
      return b && b->isCheckable() && b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    }
    default:
      break;
  }
  if (auto* l = qobject_cast<QListWidget*>(w->control))
    return ListMessage(w, l, msg, wParam, lParam);
  if (auto* c = qobject_cast<QComboBox*>(w->control))
    return ComboMessage(w, c, msg, wParam, lParam);
  return DefWindowProc(w, msg, wParam, lParam);
}

// The first push button styled as default, or else the control with id IDOK, which may be missing;
// callers must expect null.
HWND DefaultButton(HWND dialog) {
  for (HWND w : ChildWindows(dialog))
    if (w->controlKind == CTL_BUTTON && ButtonType(w) == BS_DEFPUSHBUTTON) return w;
  return GetDlgItem(dialog, IDOK);
}

// Gives the dialog's own procedure the first look at each message; a nonzero answer ends the
// handling, and zero lets the defaults below run.
LRESULT DialogWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto it = Dialogs().find(hwnd);
  // The procedure is copied out of the map before the call. It may open another dialog, and adding
  // that entry can invalidate the iterator.
  DLGPROC proc = it != Dialogs().end() ? it->second.proc : nullptr;
  if (proc) {
    const LRESULT r = proc(hwnd, msg, wParam, lParam);
    // The answer to a colour message is a brush, and zero is a valid answer meaning there is none,
    // so it is returned as it is.
    if (msg == WM_CTLCOLORDLG || (msg >= WM_CTLCOLOREDIT && msg <= WM_CTLCOLORSTATIC)) return r;
    if (r) return r;
  }
  switch (msg) {
    case WM_ERASEBKGND: {
      // The dialog's own brush, when its procedure gives one, else the class's grey.
      auto brush = reinterpret_cast<HBRUSH>(
          SendMessage(hwnd, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hwnd)));
      // Without a brush from the procedure, DefWindowProc gets the message.
      if (!IsUsableGdi(brush) || brush->kind != GDI_BRUSH) break;
      RECT r;
      GetClientRect(hwnd, &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
      return 1;
    }
    case WM_CLOSE:
      // Closing counts as pressing Cancel. The window goes away only if the dialog's procedure
      // answers with EndDialog.
      SendMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) {
        SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      } else if (wParam == VK_RETURN) {
        HWND button = DefaultButton(hwnd);
        const int id = button ? button->id : IDOK;
        // Enter does nothing while the default button is disabled. A dialog with no such button
        // still receives IDOK, with a null control.
        if (!button || IsWindowEnabled(button))
          SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                      reinterpret_cast<LPARAM>(button));
      }
      return 0;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
      return 0;
    default:
      break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Registers the window classes once, before the first dialog is created. The five control classes
// share ControlProc, and MakeControl tells them apart by name.
void EnsureClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  for (const char* name : {"BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX"}) {
    WNDCLASS wc{};
    wc.lpfnWndProc = ControlProc;
    wc.cbWndExtra = 4;
    wc.lpszClassName = name;
    RegisterClass(&wc);
  }
  WNDCLASS wc{};
  wc.lpfnWndProc = DialogWindowProc;
  wc.cbWndExtra = 4;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = kDialogClass;
  RegisterClass(&wc);
}

// Asks the dialog for the colours of each control, as WM_CTLCOLOR... answers. (Its own
// background is asked for at every erase.)
void ApplyColours(HWND dialog) {
  for (HWND w : ChildWindows(dialog)) {
    if (!w->control) continue;
    // Check boxes, radio buttons, group boxes and read-only edits ask as static controls; only
    // writable edits and push buttons have messages of their own.
    UINT msg = WM_CTLCOLORSTATIC;
    if (w->controlKind == CTL_EDIT && !(w->style & ES_READONLY)) msg = WM_CTLCOLOREDIT;
    if (w->controlKind == CTL_BUTTON &&
        (ButtonType(w) == BS_PUSHBUTTON || ButtonType(w) == BS_DEFPUSHBUTTON))
      msg = WM_CTLCOLORBTN;
    if (w->controlKind == CTL_LISTBOX || w->controlKind == CTL_COMBOBOX) continue;
    HDC cdc = GetDC(w);
    // The procedure may set a text colour on this device context. Black is put there first, so
    // that reading it back gives a defined colour when the procedure sets none.
    cdc->textColour = RGB(0, 0, 0);
    auto b = reinterpret_cast<HBRUSH>(
        SendMessage(dialog, msg, reinterpret_cast<WPARAM>(cdc), reinterpret_cast<LPARAM>(w)));
    const COLORREF text = cdc->textColour;
    ReleaseDC(w, cdc);
    // Without a usable brush the control keeps its Qt colours, even if the procedure chose a text
    // colour.
    if (!IsUsableGdi(b) || b->kind != GDI_BRUSH || b->null) continue;
    QPalette pal = w->control->palette();
    const QColor back(ToQRgb(b->colour)), fore(ToQRgb(text));
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) pal.setColor(role, back);
    // The text colour is that of a usable control; a disabled one shows its text greyed,
    // halfway to the background, or it would look as usable as the others.
    const QColor grey((fore.red() + back.red()) / 2, (fore.green() + back.green()) / 2,
                      (fore.blue() + back.blue()) / 2);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      pal.setColor(QPalette::Active, role, fore);
      pal.setColor(QPalette::Inactive, role, fore);
      pal.setColor(QPalette::Disabled, role, grey);
    }
    w->control->setPalette(pal);
    w->control->setAutoFillBackground(true);
    // Both colours are kept on the widget for TestControlColours, which takes a missing "kdmBack"
    // to mean that the dialog gave none.
    w->control->setProperty("kdmText", static_cast<qulonglong>(text));
    w->control->setProperty("kdmBack", static_cast<qulonglong>(b->colour));
  }
}

// Finds a control that a test may act on. Kind 0 accepts every kind; a disabled control is
// refused, as it would not react to a person either.
HWND DialogControl(HWND dialog, int id, int kind) {
  HWND w = GetDlgItem(dialog, id);
  if (!w || !w->control || (kind && w->controlKind != kind) || !IsWindowEnabled(w)) return nullptr;
  return w;
}

}  // namespace

// The function stays in force for later dialogs until it is replaced; passing an empty one brings
// the modal loop back.
void TestAnswerDialogs(std::function<void(HWND, const std::string&)> answer) {
  TestAnswer() = std::move(answer);
}

// Runs a dialog from its template and returns the value given to EndDialog, or -1 when there is no
// module, name, matching template or window. The order matters: controls are created first, then
// WM_INITDIALOG fills them, then colours are asked for, and only then does the test or the person
// get the dialog.
LRESULT DialogBoxParam(HINSTANCE instance, const char* name, HWND owner, DLGPROC proc,
                       LPARAM param) {
  if (!instance || !name) return -1;
  const cDialogResource* res = nullptr;
  for (int i = 0; i < instance->dialogCount; ++i)
    if (std::string(instance->dialogs[i].name) == name) res = &instance->dialogs[i];
  if (!res) return -1;
  EnsureApplication();
  EnsureClasses();
  EnterModal();

  QFont font = DefaultGuiFont();
  // These two faces stand for the default dialog font, which is already chosen; every other face
  // replaces its family.
  if (res->fontFace && std::string(res->fontFace) != "MS Sans Serif" &&
      std::string(res->fontFace) != "MS Shell Dlg")
    font.setFamily(FromAnsi(res->fontFace));
  if (res->fontPoints > 0) font.setPointSize(res->fontPoints);
  const QFontMetrics fm(font);
  // Templates measure in dialog units: a quarter of the average letter width across, an eighth of
  // the font height down. If the 52 letters are 364 pixels wide, the base is (364 / 26 + 1) / 2 =
  // 7, and a width of 50 units becomes 50 * 7 / 4 = 87 pixels.
  const int baseX =
      (fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2;
  const int baseY = fm.height();
  auto px = [baseX](int dlu) { return dlu * baseX / 4; };
  auto py = [baseY](int dlu) { return dlu * baseY / 8; };

  const int width = px(res->cx), height = py(res->cy);
  int x = 40, y = 40;
  if (IsLiveWindow(owner)) {
    const QRect o = owner->outer->window()->geometry();
    x = o.center().x() - width / 2;
    y = o.center().y() - height / 2;
  }
  HWND dialog = CreateWindowEx(0, kDialogClass, res->caption, WS_POPUP | WS_CAPTION | WS_SYSMENU, x,
                               y, width, height, nullptr, nullptr, instance, nullptr);
  if (!dialog) return -1;
  // The entry is made only now, so messages sent while the window was being created did not reach
  // the dialog's procedure.
  cDialogState& state = Dialogs()[dialog];
  state.proc = proc;
  for (int i = 0; i < res->count; ++i) {
    const cDialogItemResource& item = res->items[i];
    HWND control = CreateWindowEx(0, item.className, item.text, WS_CHILD | WS_VISIBLE | item.style,
                                  px(item.x), py(item.y), px(item.cx), py(item.cy), dialog,
                                  ChildId(item.id), instance, nullptr);
    if (control && control->control) {
      control->control->setFont(font);
      if (item.style & WS_DISABLED) EnableWindow(control, FALSE);
    }
  }
  // All controls exist by now, so the procedure can fill them. It may also end the dialog here, in
  // which case it is never shown.
  SendMessage(dialog, WM_INITDIALOG, 0, param);
  if (IsLiveWindow(dialog) && !Dialogs()[dialog].ended) ApplyColours(dialog);
  if (IsLiveWindow(dialog) && !Dialogs()[dialog].ended) {
    if (TestAnswer()) {
      TestAnswer()(dialog, name);
      // A test function that returns without ending the dialog counts as having cancelled it.
      if (IsLiveWindow(dialog) && !Dialogs()[dialog].ended) EndDialog(dialog, IDCANCEL);
    } else {
      QEventLoop loop;
      // EndDialog can stop the loop through this pointer. The loop is a local object, so the entry
      // must not be used to reach it after this block.
      Dialogs()[dialog].loop = &loop;
      if (IsLiveWindow(owner)) owner->outer->window()->setEnabled(false);
      dialog->outer->setWindowModality(Qt::ApplicationModal);
      ShowWindow(dialog, SW_SHOW);
      loop.exec();
      // The owner is usable again before the dialog's window is destroyed below.
      if (IsLiveWindow(owner)) owner->outer->window()->setEnabled(true);
    }
  }
  // The result is read before the entry goes. Erasing before DestroyWindow keeps messages sent
  // during destruction away from the dialog's procedure.
  const LRESULT result = Dialogs()[dialog].result;
  Dialogs().erase(dialog);
  DestroyWindow(dialog);
  return result;
}

// Destroys nothing: it records the result and asks the loop to stop, and DialogBoxParam cleans up
// once the running handler has returned. A second call replaces the first result. A window that is
// no running dialog gives FALSE.
BOOL EndDialog(HWND dialog, LRESULT result) {
  auto it = Dialogs().find(dialog);
  if (it == Dialogs().end()) return FALSE;
  it->second.ended = true;
  it->second.result = result;
  if (it->second.loop) it->second.loop->quit();
  return TRUE;
}

// Looks through the windows ChildWindows gives and returns the first with this id, so a shared id
// reaches only one control.
HWND GetDlgItem(HWND dialog, int id) {
  for (HWND w : ChildWindows(dialog))
    if (w->id == id) return w;
  return nullptr;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  return SendMessage(GetDlgItem(dialog, id), msg, wParam, lParam);
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text) {
  HWND w = GetDlgItem(dialog, id);
  return w ? SetWindowText(w, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
  // Emptied first, so the caller has a valid empty text even when the control does not exist.
  if (buffer && size > 0) buffer[0] = 0;
  HWND w = GetDlgItem(dialog, id);
  return w ? static_cast<UINT>(GetWindowText(w, buffer, size)) : 0;
}

std::string GetDlgItemString(HWND dialog, int id) {
  HWND w = GetDlgItem(dialog, id);
  return w ? GetWindowTextString(w) : "";
}

// Reads a decimal number with optional spaces around it. A failure returns 0, which is also a
// valid number, so only `translated` tells them apart. " 42 " gives 42, while "42x", "+5" and an
// empty field fail; "-5" is accepted only when isSigned is set.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  if (translated) *translated = FALSE;
  const std::string text = GetDlgItemString(dialog, id);
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  bool negative = false;
  if (isSigned && text[i] == '-') {
    negative = true;
    ++i;
  }
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return 0;
  unsigned long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
    // Checking after each digit also keeps the 64-bit value from overflowing on a very long row of
    // digits.
    if (value > 0xFFFFFFFFull) return 0;  // out of range: not translated
  }
  if (text.find_first_not_of(' ', i) != std::string::npos) return 0;
  // The negative range reaches one further: "-2147483648" is accepted, "2147483648" is not.
  if (isSigned && value > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return 0;
  if (translated) *translated = TRUE;
  // A negative number comes back as its 32-bit pattern, so -5 is returned as 0xFFFFFFFB and the
  // caller casts it to int.
  return negative ? static_cast<UINT>(-static_cast<long long>(value)) : static_cast<UINT>(value);
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  // The same bits give different texts: 0xFFFFFFFF is written as "-1" when signed and as
  // "4294967295" otherwise.
  const std::string text =
      isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
  return SetDlgItemText(dialog, id, text.c_str());
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND w = GetDlgItem(dialog, id);
  if (!w) return FALSE;
  SendMessage(w, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

// Clears every button with an id from first to last except `check`, going by ids and not by
// WS_GROUP. It uses BM_SETCHECK, so the dialog gets no BN_CLICKED.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  for (HWND w : ChildWindows(dialog))
    if (w->id >= first && w->id <= last)
      SendMessage(w, BM_SETCHECK, w->id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  return TRUE;
}

// click() runs the same handler as a mouse click, so the dialog may already have ended when this
// returns. Group boxes share the button kind but fail the cast and give false.
bool TestClickButton(HWND dialog, int id) {
  HWND w = DialogControl(dialog, id, CTL_BUTTON);
  auto* b = w ? qobject_cast<QAbstractButton*>(w->control) : nullptr;
  if (!b) return false;
  b->click();
  return true;
}

// Replaces the whole text as typing would, with EN_CHANGE sent from an edit and its length limit
// applied. Read-only edits and combo boxes without an edit field refuse.
bool TestTypeText(HWND dialog, int id, const char* text) {
  HWND w = DialogControl(dialog, id, 0);
  if (!w) return false;
  if (auto* c = qobject_cast<QComboBox*>(w->control)) {
    if (!c->isEditable()) return false;
    c->setEditText(FromAnsi(text));
    return true;
  }
  if (w->controlKind != CTL_EDIT) return false;
  if (auto* e = qobject_cast<QLineEdit*>(w->control)) {
    if (e->isReadOnly()) return false;
    e->setText(FromAnsi(text));
    return true;
  }
  if (auto* e = qobject_cast<QPlainTextEdit*>(w->control)) {
    if (e->isReadOnly()) return false;
    e->setPlainText(ToEditor(text, true));
    return true;
  }
  return false;
}

bool TestSelectListItem(HWND dialog, int id, int index) {
  HWND w = DialogControl(dialog, id, 0);
  if (!w) return false;
  if (auto* l = qobject_cast<QListWidget*>(w->control)) {
    if (index < 0 || index >= l->count()) return false;
    // The notification comes from currentRowChanged, so choosing the row that is already current
    // sends nothing.
    l->setCurrentRow(index);
    return true;
  }
  if (auto* c = qobject_cast<QComboBox*>(w->control)) {
    if (index < 0 || index >= c->count()) return false;
    c->setCurrentIndex(index);
    emit c->activated(index);
    return true;
  }
  return false;
}

bool TestDoubleClickListItem(HWND dialog, int id, int index) {
  HWND w = DialogControl(dialog, id, CTL_LISTBOX);
  auto* l = w ? qobject_cast<QListWidget*>(w->control) : nullptr;
  if (!l || index < 0 || index >= l->count()) return false;
  // The row is selected first, as a real double click does, so a handler for LBN_DBLCLK that asks
  // for the selection finds this item.
  l->setCurrentRow(index);
  emit l->itemDoubleClicked(l->item(index));
  return true;
}

// Reports the colours ApplyColours stored when the dialog opened, and false for a control that was
// given none. Either output pointer may be null.
bool TestControlColours(HWND dialog, int id, COLORREF* text, COLORREF* background) {
  HWND w = GetDlgItem(dialog, id);
  if (!w || !w->control || !w->control->property("kdmBack").isValid()) return false;
  if (text) *text = static_cast<COLORREF>(w->control->property("kdmText").toULongLong());
  if (background)
    *background = static_cast<COLORREF>(w->control->property("kdmBack").toULongLong());
  return true;
}
