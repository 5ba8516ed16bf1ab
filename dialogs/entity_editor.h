// The entity editor "DLG_Entita": the entity's logical name, table name and description, and the
// list of its columns in a grid. Column changes reach the model at once; the three texts are
// checked and stored by "&Close" only. The shell puts the entity's id into gEditContext first.
#pragma once

#include "platform/platform.h"

struct cGrid;

constexpr int IDC_ENT_LOGICAL = 101;
constexpr int IDC_ENT_TABLE = 102;
constexpr int IDC_ENT_DESCRIPTION = 103;
constexpr int IDC_ENT_PICK = 104;
constexpr int IDC_ENT_ATTRIBUTE_NAME = 114;
constexpr int IDC_ENT_PRIMARY_KEY = 130;
constexpr int IDC_ENT_FOREIGN_KEY = 131;
constexpr int IDC_ENT_NOT_NULL = 132;
constexpr int IDC_ENT_WITH_DEFAULT = 133;
constexpr int IDC_ENT_ATTRIBUTE_NUMBER = 140;
constexpr int IDC_ENT_INSERT = 141;
constexpr int IDC_ENT_DELETE = 142;
constexpr int IDC_ENT_ROLENAME = 146;
constexpr int IDC_ENT_UP = 150;
constexpr int IDC_ENT_DOWN = 151;
constexpr int IDC_ENT_CLOSE = 3;
constexpr int IDC_ENT_GRID = 8;

// Sent to the editor (wParam = the number field's id, lParam = its window) to run the
// repository picker: by F3 in the number field, by "?" and by typing a non-digit there.
constexpr UINT WM_PICKATTRIBUTE = 0x4052;

LRESULT EntityEditorProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// Runs the editor modally: 1 after "&Close" stored the texts, 0 after Esc.
LRESULT RunEntityEditor(HWND owner);
// The open dialog's grid; none while the dialog is not open.
cGrid* EntityEditorGrid();
