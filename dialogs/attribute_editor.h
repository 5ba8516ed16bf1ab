// The attribute editor "DLG_NewAtr": creates a root attribute, derives one from an existing
// attribute, or edits one. The caller says which through gEditContext (attribute id, editor
// mode) before running it; the editor reads both and zeroes the record.
#pragma once

#include <string>

#include "platform/platform.h"
#include "resources/control_ids.h"

// The physical name proposed for a logical name (Windows-1250 bytes): the Central European
// accented letters of the accent table become plain letters, every other byte that is not an
// ASCII letter or digit becomes "_". Letter case is kept.
std::string ProposePhysicalName(const std::string& logicalName);

// Sent to the editor's owner after each "Ok && New" saved, while the editor stays open, so that
// a list behind it shows the new attribute at once. wParam: the saved attribute's id.
constexpr UINT WM_ATTRIBUTESAVED = 0x4053;

LRESULT AttributeEditorProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// Runs the editor modally: 1 after "Ok" saved, 0 after "Cancel".
LRESULT RunAttributeEditor(HWND owner);
