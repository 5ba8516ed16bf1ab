// The attribute repository dialog "DLG_AtrRep": lists the repository in a grid and creates,
// derives, edits and deletes attributes, optionally narrowed to one family. Opened to manage the
// repository (parameter 0) or to pick an attribute (parameter 1), where a double-click chooses.
// gEditContext's attribute id is the opening filter (0: all attributes); it is zeroed on opening.
#pragma once

#include "platform/platform.h"
#include "resources/control_ids.h"

struct cGrid;

constexpr LPARAM REPOSITORY_MANAGE = 0;
constexpr LPARAM REPOSITORY_PICK = 1;

LRESULT AttributeRepositoryProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// Runs the dialog modally: the id of the attribute chosen with "Ok" (or by a double-click while
// picking), or -1 after "Cancel".
LRESULT RunAttributeRepository(HWND owner, LPARAM mode);
// The open dialog's grid; none while the dialog is not open.
cGrid* RepositoryGrid();
