// The entity editor "DLG_Entita": the entity's logical name, table name and description, and the
// list of its columns in a grid. Column changes reach the model at once; the three texts are
// checked and stored by "&Close" only. The shell puts the entity's id into gEditContext first.
#pragma once

#include "platform/platform.h"
#include "resources/control_ids.h"

struct cGrid;

// Sent to the editor (wParam = the number field's id, lParam = its window) to run the
// repository picker: by F3 in the number field, by "?" and by typing a non-digit there.
constexpr UINT WM_PICKATTRIBUTE = 0x4052;

LRESULT EntityEditorProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// Runs the editor modally: 1 after "&Close" stored the texts, 0 after Esc.
LRESULT RunEntityEditor(HWND owner);
// The open dialog's grid; none while the dialog is not open.
cGrid* EntityEditorGrid();
