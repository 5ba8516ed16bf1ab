// The attribute editor "DLG_NewAtr": its three modes, the physical-name proposal while the
// logical name is typed, and the checks of saving.
#include "dialogs/attribute_editor.h"

#include <cstring>

#include "dialogs/dialog_context.h"
#include "dialogs/dialog_support.h"
#include "model/model.h"
#include "resources/resources.h"

namespace {

// The 35 accented letters, looked up from the start (the first match wins), and their plain
// letters in the same order.
constexpr unsigned char kAccented[] = {0xE1, 0xE8, 0xEF, 0xE9, 0xEC, 0xED, 0xF2, 0xF3, 0xF8,
                                       0x9A, 0x9D, 0xFA, 0xF9, 0xFD, 0x9E, 0xC1, 0xC8, 0xCF,
                                       0xC9, 0xCC, 0xCD, 0xD2, 0xD3, 0xD8, 0x8A, 0x8D, 0xDA,
                                       0xD9, 0xDD, 0x8E, 0xF6, 0xFC, 0xDF, 0xD6, 0xDC};
constexpr char kPlain[] = "acdeeinorstuuyzACDEEINORSTUUYZousOU";
// The string's terminating zero is not counted. A letter missing from either table would shift
// every later pair, or let the lookup index run past the shorter table.
static_assert(sizeof(kAccented) == sizeof(kPlain) - 1);

enum cEditorMode { MODE_NEW, MODE_DERIVE, MODE_EDIT };

// State of the one running editor. InitEditor resets it on opening, and Save and the message
// handlers rely on its mode and id until the dialog ends.
struct cAttributeEditor {
  int16_t attributeId = 0;  // A: the parent (derive) or the edited attribute (edit)
  int16_t mode = 0;         // M as read from the context
  cEditorMode editorMode = MODE_NEW;
  HWND typeList = nullptr;
  cDialogBrush brush;
};
cAttributeEditor gEditor;
// Set by RunAttributeEditor before the dialog opens, because SaveAndStartNext reports each stored
// attribute to this window.
HWND gEditorOwner = nullptr;  // of the editor running now

// The buffer has one extra byte because the size given to GetDlgItemText includes the terminating
// zero. The resize then cuts the text at its real end, so an empty field gives an empty string.
std::string ReadText(HWND dialog, int id, int limit) {
  std::string text(static_cast<std::size_t>(limit) + 1, '\0');
  GetDlgItemText(dialog, id, text.data(), limit + 1);
  text.resize(std::strlen(text.c_str()));
  return text;
}

// The unsigned number the field holds; text that is not a number counts as 0.
unsigned ReadNumber(HWND dialog, int id) {
  BOOL translated = FALSE;
  // The last argument asks for an unsigned reading, so a leading minus makes the translation fail
  // and the field counts as 0, which Save refuses as a length.
  const UINT value = GetDlgItemInt(dialog, id, &translated, FALSE);
  return translated ? value : 0;
}

// Finds the type through the id stored with the list item, not through its position, since the
// list may hold only some of the types. Null means nothing is selected or the id is not found.
const cDataType* SelectedType(HWND dialog) {
  const LRESULT index = SendDlgItemMessage(dialog, IDC_ATR_TYPE, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return nullptr;
  const LRESULT id =
      SendDlgItemMessage(dialog, IDC_ATR_TYPE, CB_GETITEMDATA, static_cast<WPARAM>(index), 0);
  return FindDataType(static_cast<int>(id));
}

// Stores the type's id as item data of the new entry; SelectedType depends on it to get back from
// the list to the type.
void AddTypeItem(HWND dialog, const cDataType& type) {
  const LRESULT index = SendDlgItemMessage(dialog, IDC_ATR_TYPE, CB_ADDSTRING, 0,
                                           reinterpret_cast<LPARAM>(type.displayText.c_str()));
  if (index != CB_ERR)
    SendDlgItemMessage(dialog, IDC_ATR_TYPE, CB_SETITEMDATA, static_cast<WPARAM>(index), type.id);
}

// Every type the model's server offers, in table order; returns the list index of `selectId`.
int FillServerTypes(HWND dialog, int selectId) {
  // The index counts offered types only: if the table's first and third types are offered and the
  // third matches, the result is 1, not 2. Without a match it stays -1, which clears the selection
  // when passed to CB_SETCURSEL.
  int selected = -1, index = 0;
  for (int i = 0; i < gModel.dataTypes.Count(); ++i) {
    const cDataType* type = gModel.dataTypes.At(i);
    if (!TypeOfferedFor(*type, gModel.stamp.server)) continue;
    AddTypeItem(dialog, *type);
    if (type->id == selectId) selected = index;
    ++index;
  }
  return selected;
}

// Kind 0 shows neither number, kind 1 the length alone, and kind 2 or more both length and
// decimals.
void ShowLengthAndDecimals(HWND dialog, const cAttribute& attribute, int kind) {
  if (kind > 0) SetDlgItemInt(dialog, IDC_ATR_LENGTH, static_cast<UINT>(attribute.length), FALSE);
  if (kind > 1)
    SetDlgItemInt(dialog, IDC_ATR_DECIMALS, static_cast<UINT>(attribute.decimals), FALSE);
}

void InitEditor(HWND dialog) {
  gEditor = cAttributeEditor{};
  gEditor.attributeId = gEditContext.attributeId;
  gEditor.mode = gEditContext.attributeEditorMode;
  // The request is cleared once it has been copied, so a later opening cannot inherit this id or
  // edit mode.
  gEditContext = cEditContext{};
  // Mode 1 wins over the id. With mode 0, id 12 derives from attribute 12, while id 0 creates a
  // root attribute.
  gEditor.editorMode = gEditor.mode == 1          ? MODE_EDIT
                       : gEditor.attributeId >= 1 ? MODE_DERIVE
                                                  : MODE_NEW;
  gEditor.brush.Create();
  gEditor.typeList = GetDlgItem(dialog, IDC_ATR_TYPE);
  // The template's height of the list is that of the opened list; closed, it is as high as an
  // edit field.
  RECT list{}, field{};
  GetWindowRect(gEditor.typeList, &list);
  GetWindowRect(GetDlgItem(dialog, IDC_ATR_LENGTH), &field);
  MoveWindow(gEditor.typeList, list.left, list.top, list.right - list.left,
             field.bottom - field.top, TRUE);
  const cAttribute* a =
      gEditor.editorMode == MODE_NEW ? nullptr : FindAttribute(gEditor.attributeId);

  SendDlgItemMessage(dialog, IDC_ATR_LOGICAL, EM_LIMITTEXT, NAME_LIMIT, 0);
  SendDlgItemMessage(dialog, IDC_ATR_PHYSICAL, EM_LIMITTEXT, NAME_LIMIT, 0);
  // Three typed digits keep the length at 999 or less and one digit keeps the decimals at 9 or
  // less, so both fit the int16_t values made in Save.
  SendDlgItemMessage(dialog, IDC_ATR_LENGTH, EM_LIMITTEXT, 3, 0);
  SendDlgItemMessage(dialog, IDC_ATR_DECIMALS, EM_LIMITTEXT, 1, 0);
  EnableItem(dialog, IDC_ATR_LENGTH, false);
  EnableItem(dialog, IDC_ATR_DECIMALS, false);

  switch (gEditor.editorMode) {
    case MODE_NEW:
      FillServerTypes(dialog, 0);
      // Starting with no selection makes the user choose a type: Save refuses while SelectedType
      // returns null.
      SendDlgItemMessage(dialog, IDC_ATR_TYPE, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
      break;
    case MODE_DERIVE: {
      // A derived attribute carries its parent's type: the list offers nothing else.
      const cDataType* type = a ? FindDataType(a->dataTypeId) : nullptr;
      if (type) {
        AddTypeItem(dialog, *type);
        // Selecting by message does not raise CBN_SELCHANGE, so TypeChosen does not run and the
        // inherited length and decimals shown next are not wiped.
        SendDlgItemMessage(dialog, IDC_ATR_TYPE, CB_SETCURSEL, 0, 0);
        ShowLengthAndDecimals(dialog, *a, type->kind);
      }
      EnableItem(dialog, IDC_ATR_TYPE, false);
      break;
    }
    case MODE_EDIT: {
      SetWindowText(dialog, "Edit attribute");
      if (!a) break;
      // Filling this field raises EN_CHANGE. The editor mode is already set by now, so the handler
      // makes no proposal over the stored physical name.
      SetDlgItemText(dialog, IDC_ATR_LOGICAL, a->logicalName.c_str());
      SetDlgItemText(dialog, IDC_ATR_PHYSICAL, a->physicalName.c_str());
      const int selected = FillServerTypes(dialog, a->dataTypeId);
      SendDlgItemMessage(dialog, IDC_ATR_TYPE, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
      const cDataType* type = FindDataType(a->dataTypeId);
      const int kind = type ? type->kind : 0;
      ShowLengthAndDecimals(dialog, *a, kind);
      // Only a root attribute may change its type, length and decimals; for a derived one they are
      // shown but locked. Save still reads the disabled fields, so they must be filled here.
      const bool root = a->parentId == 0;
      EnableItem(dialog, IDC_ATR_LENGTH, root && kind > 0);
      EnableItem(dialog, IDC_ATR_DECIMALS, root && kind > 1);
      if (!root) EnableItem(dialog, IDC_ATR_TYPE, false);
      EnableItem(dialog, IDC_ATR_OK_NEW, false);
      break;
    }
  }
}

// Replaces whatever the physical field holds, including a name typed by hand. When the logical
// name becomes empty, the last proposal stays in place.
void ProposeFromLogicalName(HWND dialog) {
  const std::string logical = ReadText(dialog, IDC_ATR_LOGICAL, NAME_LIMIT);
  if (logical.empty()) return;
  SetDlgItemText(dialog, IDC_ATR_PHYSICAL, ProposePhysicalName(logical).c_str());
}

// Runs on the user's choice only. The old numbers are cleared because they belonged to the
// previous type, and only the fields the new kind uses are opened.
void TypeChosen(HWND dialog) {
  const cDataType* type = SelectedType(dialog);
  const int kind = type ? type->kind : 0;
  SetDlgItemText(dialog, IDC_ATR_LENGTH, "");
  SetDlgItemText(dialog, IDC_ATR_DECIMALS, "");
  EnableItem(dialog, IDC_ATR_LENGTH, kind > 0);
  EnableItem(dialog, IDC_ATR_DECIMALS, kind > 1);
}

// True when the attribute was stored; every refusal leaves the fields as they are.
bool Save(HWND dialog) {
  cAttribute* a = gEditor.editorMode == MODE_NEW ? nullptr : FindAttribute(gEditor.attributeId);
  // The attribute to edit or derive from is gone: nothing sensible can be stored.
  if (gEditor.editorMode != MODE_NEW && !a) return false;
  std::string logical = ReadText(dialog, IDC_ATR_LOGICAL, NAME_LIMIT);
  if (logical.empty()) return false;
  std::string physical = ReadText(dialog, IDC_ATR_PHYSICAL, NAME_LIMIT);
  if (physical.empty()) return false;
  const cDataType* type = SelectedType(dialog);
  if (!type) return false;
  // Trailing blanks are removed before the checks, so they neither make the physical name invalid
  // nor hide a duplicate.
  TrimRight(logical);
  TrimRight(physical);
  if (!IsValidName(physical)) {
    ShowError(dialog,
              "Incorrect physical name of attribute\n\n- name can contain only characters A-Z, "
              "0-9 and _");
    return false;
  }
  switch (CheckAttributeNames(logical, physical, a)) {
    case 1:
      ShowError(dialog,
                "Duplicate logical name of attribute\n\n- attribute with the same name exists.");
      return false;
    case 2:
      ShowError(dialog,
                "Duplicate physical name of attribute\n\n- attribute with the same name exists.");
      return false;
    default:
      break;
  }
  unsigned length = 0, decimals = 0;
  if (type->kind > 0) {
    length = ReadNumber(dialog, IDC_ATR_LENGTH);
    if (length == 0) return false;
  }
  if (type->kind > 1) {
    decimals = ReadNumber(dialog, IDC_ATR_DECIMALS);
    // At least one digit must remain before the decimal point: length 5 accepts 0 to 4 decimals,
    // and length 12 accepts up to 9.
    if (decimals > 9 || decimals >= length) return false;
  }
  static constexpr const char* kDescription = "attribute description";
  const auto len = static_cast<int16_t>(length), dec = static_cast<int16_t>(decimals);
  // Editing changes the existing attribute in place, so its id and the attributes derived from it
  // keep their links. The other modes go on to create a new one.
  if (gEditor.editorMode == MODE_EDIT) {
    a->UpdateAttribute(logical, physical, type->id, len, dec, kDescription);
    return true;
  }
  const int16_t parentId = gEditor.editorMode == MODE_DERIVE ? gEditor.attributeId : 0;
  if (!CreateAttribute(gModel.nextAttributeId, parentId, logical, physical, type->id, len, dec,
                       kDescription)) {
    // Closing as after a save would lose the attribute without a word.
    ShowError(dialog, "Attribute repository is full\n\n- the attribute has not been saved.");
    return false;
  }
  return true;
}

void SaveAndStartNext(HWND dialog) {
  if (!Save(dialog)) return;
  // Relies on CreateAttribute having put the new attribute at the end of the repository.
  const cAttribute* saved = gEditor.editorMode == MODE_EDIT
                                ? nullptr
                                : gModel.attributes.At(gModel.attributes.Count() - 1);
  // SendMessage returns only after the owner has handled the message, so its list is up to date
  // before the fields are emptied for the next entry.
  SendMessage(gEditorOwner, WM_ATTRIBUTESAVED, saved ? static_cast<WPARAM>(saved->id) : 0, 0);
  // This raises EN_CHANGE as well, but the proposal stops at an empty logical name, so the
  // physical field stays empty after the next line.
  SetDlgItemText(dialog, IDC_ATR_LOGICAL, "");
  SetDlgItemText(dialog, IDC_ATR_PHYSICAL, "");
  // Deriving keeps the type, length and decimals for the next attribute, since they come from the
  // same parent.
  if (gEditor.editorMode == MODE_NEW) {
    SendDlgItemMessage(dialog, IDC_ATR_TYPE, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SetDlgItemText(dialog, IDC_ATR_LENGTH, "");
    SetDlgItemText(dialog, IDC_ATR_DECIMALS, "");
    EnableItem(dialog, IDC_ATR_LENGTH, false);
    EnableItem(dialog, IDC_ATR_DECIMALS, false);
  }
  SetFocus(GetDlgItem(dialog, IDC_ATR_LOGICAL));
}

void FreeBrush() {
  gEditor.brush.Delete();
}

}  // namespace

// Works byte for byte, so the result is as long as the input: "Order No. 5" becomes "Order_No__5",
// the full stop and the blank after it giving one underscore each.
std::string ProposePhysicalName(const std::string& logicalName) {
  std::string result = logicalName;
  for (char& c : result) {
    const auto byte = static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < sizeof(kAccented); ++i) {
      if (kAccented[i] == byte) {
        c = kPlain[i];
        break;
      }
    }
    // Tested after the accent lookup, so a replaced letter passes. The explicit ranges keep the
    // result independent of the locale.
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!plain) c = '_';
  }
  return result;
}

LRESULT AttributeEditorProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      InitEditor(dialog);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const UINT code = HIWORD(wParam);
      switch (id) {
        case IDOK:
          // The dialog closes only after a successful save; a refusal leaves it open with the
          // input intact.
          if (Save(dialog)) EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case IDC_ATR_LOGICAL:
          // In edit mode a changed logical name must not overwrite the stored physical name.
          if (code == EN_CHANGE && gEditor.editorMode != MODE_EDIT) ProposeFromLogicalName(dialog);
          return TRUE;
        case IDC_ATR_TYPE:
          if (code == CBN_SELCHANGE) TypeChosen(dialog);
          return TRUE;
        case IDC_ATR_OK_NEW:
          if (code == BN_CLICKED) SaveAndStartNext(dialog);
          return TRUE;
        default:
          return FALSE;
      }
    }
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORDLG:
      return gEditor.brush.Colour(msg, wParam);
    case WM_DESTROY:
      FreeBrush();
      return TRUE;
    default:
      (void)lParam;
      return FALSE;
  }
}

LRESULT RunAttributeEditor(HWND owner) {
  gEditorOwner = owner;
  const LRESULT result =
      DialogBoxParam(ProgramInstance(), "DLG_NewAtr", owner, AttributeEditorProc, 0);
  FreeBrush();  // the dialog's procedure no longer hears WM_DESTROY once it has ended
  return result;
}
