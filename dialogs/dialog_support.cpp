// Shared pieces of the model dialogs.
#include "dialogs/dialog_support.h"

#include "dialogs/dialog_context.h"
#include "model/datatype.h"
#include "resources/resources.h"

// Gives the dialogs their background brush and thin wrappers around the list-box and combo-box
// messages. Create has to run before Colour has a brush to answer with, and it deletes an older
// brush first, so a repeated call leaks nothing. Delete nulls the handle, which lets
// EndModelDialog and a later WM_DESTROY both call it. The wrappers hold no state: the control is
// found by dialog and id on each call.
void cDialogBrush::Create() {
  Delete();
  colour = gColours.dialog;
  brush = CreateSolidBrush(colour);
}

void cDialogBrush::Delete() {
  if (brush) DeleteObject(brush);
  brush = nullptr;
}

// Without a brush the answer is 0, as for a message it does not handle. WM_CTLCOLORDLG gets the
// brush alone, since the dialog background has no text to colour.
LRESULT cDialogBrush::Colour(UINT msg, WPARAM wParam) {
  if (!brush) return 0;
  HDC hdc = reinterpret_cast<HDC>(wParam);
  switch (msg) {
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
      SetTextColor(hdc, RGB(0, 0, 0));
      SetBkColor(hdc, colour);
      return reinterpret_cast<LRESULT>(brush);
    case WM_CTLCOLORDLG:
      return reinterpret_cast<LRESULT>(brush);
    default:
      return 0;
  }
}

void EndModelDialog(HWND dialog, LRESULT result, cDialogBrush& brush) {
  EndDialog(dialog, result);
  brush.Delete();
}

void ShowError(HWND owner, const char* text) {
  MessageBox(owner, text, PRODUCT_NAME, MB_OK | MB_ICONERROR);
}

// The data goes to the position the box reports, because a sorting box may not put the entry last.
// A negative answer means nothing was added, and is passed on to the caller.
LRESULT ListAdd(HWND dialog, int id, const std::string& text, LPARAM data) {
  const LRESULT at =
      SendDlgItemMessage(dialog, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  if (at >= 0) SendDlgItemMessage(dialog, id, LB_SETITEMDATA, static_cast<WPARAM>(at), data);
  return at;
}

LRESULT ListInsert(HWND dialog, int id, int position, const std::string& text, LPARAM data) {
  const LRESULT at = SendDlgItemMessage(dialog, id, LB_INSERTSTRING, static_cast<WPARAM>(position),
                                        reinterpret_cast<LPARAM>(text.c_str()));
  if (at >= 0) SendDlgItemMessage(dialog, id, LB_SETITEMDATA, static_cast<WPARAM>(at), data);
  return at;
}

int ListCount(HWND dialog, int id) {
  return static_cast<int>(SendDlgItemMessage(dialog, id, LB_GETCOUNT, 0, 0));
}

int ListSelection(HWND dialog, int id) {
  const LRESULT at = SendDlgItemMessage(dialog, id, LB_GETCURSEL, 0, 0);
  return at < 0 ? -1 : static_cast<int>(at);
}

void ListSelect(HWND dialog, int id, int position) {
  SendDlgItemMessage(dialog, id, LB_SETCURSEL, static_cast<WPARAM>(position), 0);
}

LPARAM ListData(HWND dialog, int id, int position) {
  return SendDlgItemMessage(dialog, id, LB_GETITEMDATA, static_cast<WPARAM>(position), 0);
}

// The reported length excludes the NUL that LB_GETTEXT writes, so the buffer is one byte longer
// and is cut back afterwards: a text of length 4 needs 5 bytes. A negative length gives an empty
// string.
std::string ListText(HWND dialog, int id, int position) {
  const LRESULT length =
      SendDlgItemMessage(dialog, id, LB_GETTEXTLEN, static_cast<WPARAM>(position), 0);
  if (length < 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendDlgItemMessage(dialog, id, LB_GETTEXT, static_cast<WPARAM>(position),
                     reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// Later entries move up by one, so a caller deleting several should go from the last to the first.
void ListDelete(HWND dialog, int id, int position) {
  SendDlgItemMessage(dialog, id, LB_DELETESTRING, static_cast<WPARAM>(position), 0);
}

void ListClear(HWND dialog, int id) {
  SendDlgItemMessage(dialog, id, LB_RESETCONTENT, 0, 0);
}

LRESULT ComboAdd(HWND dialog, int id, const std::string& text, LPARAM data) {
  const LRESULT at =
      SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  if (at >= 0) SendDlgItemMessage(dialog, id, CB_SETITEMDATA, static_cast<WPARAM>(at), data);
  return at;
}

int ComboSelection(HWND dialog, int id) {
  const LRESULT at = SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0);
  return at < 0 ? -1 : static_cast<int>(at);
}

void ComboSelect(HWND dialog, int id, int position) {
  SendDlgItemMessage(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
}

LPARAM ComboData(HWND dialog, int id, int position) {
  return SendDlgItemMessage(dialog, id, CB_GETITEMDATA, static_cast<WPARAM>(position), 0);
}

int ComboCount(HWND dialog, int id) {
  return static_cast<int>(SendDlgItemMessage(dialog, id, CB_GETCOUNT, 0, 0));
}

void EnableItem(HWND dialog, int id, bool enable) {
  EnableWindow(GetDlgItem(dialog, id), enable ? TRUE : FALSE);
}

// The loop index doubles as the combo position, so the box must start empty and must not sort. A
// code found at catalogue index 2 selects entry 2.
void FillServerList(HWND dialog, int id, int32_t code) {
  int selected = 0;
  for (int i = 0; i < cServerCatalogue::SERVER_COUNT; ++i) {
    const int32_t server = cServerCatalogue::servers[i].code;
    ComboAdd(dialog, id, ServerName(server), server);
    if (server == code) selected = i;
  }
  ComboSelect(dialog, id, selected);
}
