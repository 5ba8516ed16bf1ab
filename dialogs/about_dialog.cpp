// "DLG_About": the program icon beside the product name and the version.
#include "dialogs/dialog_support.h"
#include "dialogs/model_dialogs.h"
#include "resources/control_ids.h"
#include "resources/resources.h"

namespace {

struct cAboutState {
  cDialogBrush brush;
  HICON icon = nullptr;
  POINT iconAt{};
} gAbout;

// The label's rectangle in the dialog's client coordinates.
RECT ClientRectOf(HWND dialog, int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, id), &r);  // a child's rectangle is in its parent's client
  return r;
}

void InitAbout(HWND dialog) {
  gAbout.brush.Create();
  gAbout.icon = LoadIcon(ProgramInstance(), "ICO_APP");
  // The template puts the product name on the left text margin, so its left edge is the margin
  // in pixels.
  const RECT product = ClientRectOf(dialog, IDC_ABOUT_PRODUCT);
  gAbout.iconAt = POINT{product.left, product.top};
  // The labels start right of the icon, keeping their height and vertical place.
  const int left = 2 * gAbout.iconAt.x + 32;
  for (int id : {IDC_ABOUT_PRODUCT, IDC_ABOUT_VERSION}) {
    const RECT r = ClientRectOf(dialog, id);
    MoveWindow(GetDlgItem(dialog, id), left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  }
}

LRESULT AboutProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      InitAbout(dialog);
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(dialog, &ps);
      if (gAbout.icon) DrawIcon(hdc, gAbout.iconAt.x, gAbout.iconAt.y, gAbout.icon);
      EndPaint(dialog, &ps);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) EndModelDialog(dialog, 1, gAbout.brush);
      if (LOWORD(wParam) == IDCANCEL) EndModelDialog(dialog, 0, gAbout.brush);
      return TRUE;
    case WM_DESTROY:
      gAbout.brush.Delete();
      gAbout.icon = nullptr;  // icons stay loaded for the run; the dialog only lets go of it
      return TRUE;
    default:
      return gAbout.brush.Colour(msg, wParam);
  }
}

}  // namespace

LRESULT RunAboutDialog(HWND owner) {
  return DialogBoxParam(ProgramInstance(), "DLG_About", owner, AboutProc, 0);
}
