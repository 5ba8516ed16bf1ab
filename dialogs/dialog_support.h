// What the model dialogs share: the dialog-colour brush with its WM_CTLCOLOR answers, the error
// box of a refusal, and short forms of the list-box and combo-box messages.
#pragma once

#include <cstddef>
#include <string>

#include "platform/platform.h"

// The longest description the entity and relationship dialogs store, in bytes.
constexpr std::size_t DESCRIPTION_LIMIT = 254;

// A solid brush of the dialog colour, made when a dialog opens and deleted when it is destroyed.
// Buttons, check boxes, radio buttons and static texts are drawn black on the dialog colour.
struct cDialogBrush {
  HBRUSH brush = nullptr;
  COLORREF colour = 0;

  void Create();
  void Delete();
  // The answer to a WM_CTLCOLOR... message, or 0 for messages it does not colour.
  LRESULT Colour(UINT msg, WPARAM wParam);
};

// Ends the dialog and deletes its brush at once: the dialog may be gone before a WM_DESTROY
// reaches its procedure.
void EndModelDialog(HWND dialog, LRESULT result, cDialogBrush& brush);

// The error box of a refusal, titled with the product name.
void ShowError(HWND owner, const char* text);

LRESULT ListAdd(HWND dialog, int id, const std::string& text, LPARAM data);
LRESULT ListInsert(HWND dialog, int id, int position, const std::string& text, LPARAM data);
int ListCount(HWND dialog, int id);
int ListSelection(HWND dialog, int id);  // -1 when none
void ListSelect(HWND dialog, int id, int position);
LPARAM ListData(HWND dialog, int id, int position);
std::string ListText(HWND dialog, int id, int position);
void ListDelete(HWND dialog, int id, int position);
void ListClear(HWND dialog, int id);

LRESULT ComboAdd(HWND dialog, int id, const std::string& text, LPARAM data);
int ComboSelection(HWND dialog, int id);  // -1 when none
void ComboSelect(HWND dialog, int id, int position);
LPARAM ComboData(HWND dialog, int id, int position);
int ComboCount(HWND dialog, int id);

void EnableItem(HWND dialog, int id, bool enable);
// The four servers in their fixed order, each entry carrying its code; selects the entry of
// `code`, or the first entry when the code is none of them.
void FillServerList(HWND dialog, int id, int32_t code);
