// The attribute editor "DLG_NewAtr": creates a root attribute, derives one from an existing
// attribute, or edits one. The caller says which through gEditContext (attribute id, editor
// mode) before running it; the editor reads both and zeroes the record.
#pragma once

#include <string>

#include "platform/platform.h"

constexpr int IDC_ATR_LOGICAL = 114;
constexpr int IDC_ATR_PHYSICAL = 115;
constexpr int IDC_ATR_TYPE = 116;
constexpr int IDC_ATR_LENGTH = 117;
constexpr int IDC_ATR_DECIMALS = 118;
constexpr int IDC_ATR_OK_NEW = 143;

// The physical name proposed for a logical name (Windows-1250 bytes): the Central European
// accented letters of the accent table become plain letters, every other byte that is not an
// ASCII letter or digit becomes "_". Letter case is kept.
std::string ProposePhysicalName(const std::string& logicalName);

LRESULT AttributeEditorProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// Runs the editor modally: 1 after "Ok" saved, 0 after "Cancel".
LRESULT RunAttributeEditor(HWND owner);
