// "DLG_DetailVazby": a relationship's name, description, NULL choice and ON DELETE rule. The kind
// of relationship, the parent and the child are shown only. "Ok" also brings the NOT NULL flags
// of the child's foreign-key columns in line with the NULL choice.
#include "dialogs/dialog_context.h"
#include "dialogs/dialog_support.h"
#include "dialogs/model_dialogs.h"
#include "model/model.h"
#include "resources/resources.h"

namespace {

constexpr int ID_NAME = 201, ID_DESCRIPTION = 203, ID_PARENT = 211, ID_CHILD = 212,
              ID_ATTRIBUTES = 4;
constexpr int ID_IDENTIFYING = 204, ID_NON_IDENTIFYING = 205;
constexpr int ID_NO_NULLS = 206, ID_NULLS_ALLOWED = 207;
constexpr int ID_RESTRICT = 208, ID_SET_NULL = 209, ID_CASCADE = 210;
constexpr std::size_t DESCRIPTION_LIMIT = 254;

struct cDetailState {
  cDialogBrush brush;
  cRelationship* relationship = nullptr;
} gDetail;

const char* TableNameOf(int16_t entityId) {
  const cEntity* e = gModel.entities.Find(entityId);
  return e ? e->tableName.c_str() : "";
}

void InitDetail(HWND dialog) {
  gDetail.brush.Create();
  gDetail.relationship = FindRelationship(gEditContext.relationshipId);
  gEditContext = cEditContext{};
  const cRelationship* r = gDetail.relationship;
  SendDlgItemMessage(dialog, ID_NAME, EM_LIMITTEXT, NAME_LIMIT, 0);
  if (!r) return;
  SetDlgItemText(dialog, ID_NAME, r->name.c_str());
  SetDlgItemText(dialog, ID_DESCRIPTION, r->description.c_str());
  EnableItem(dialog, ID_PARENT, false);
  EnableItem(dialog, ID_CHILD, false);
  SetDlgItemText(dialog, ID_PARENT, TableNameOf(r->parentEntityId));
  SetDlgItemText(dialog, ID_CHILD, TableNameOf(r->childEntityId));
  CheckRadioButton(dialog, ID_IDENTIFYING, ID_NON_IDENTIFYING,
                   r->identifying ? ID_IDENTIFYING : ID_NON_IDENTIFYING);
  CheckRadioButton(dialog, ID_NO_NULLS, ID_NULLS_ALLOWED,
                   r->nullsAllowed ? ID_NULLS_ALLOWED : ID_NO_NULLS);
  CheckRadioButton(dialog, ID_RESTRICT, ID_CASCADE,
                   r->deleteAction == ACTION_SET_NULL  ? ID_SET_NULL
                   : r->deleteAction == ACTION_CASCADE ? ID_CASCADE
                                                       : ID_RESTRICT);
  // The kind of relationship cannot change here.
  EnableItem(dialog, r->identifying ? ID_NON_IDENTIFYING : ID_IDENTIFYING, false);
  if (r->identifying) EnableItem(dialog, ID_NULLS_ALLOWED, false);
  if (!r->nullsAllowed) EnableItem(dialog, ID_SET_NULL, false);
  if (const cEntity* child = gModel.entities.Find(r->childEntityId)) {
    for (const cColumn& c : child->columns)
      if (c.HasSourceOf(r->id))
        ListAdd(dialog, ID_ATTRIBUTES, c.PhysicalName() ? c.PhysicalName() : "", 0);
  }
}

// Foreign-key columns of the child follow the relationship's NULL rule; key columns stay NOT
// NULL whatever the rule.
void AdjustChildColumns(const cRelationship& r) {
  cEntity* child = gModel.entities.Find(r.childEntityId);
  if (!child) return;
  for (cColumn& c : child->columns) {
    if (!c.HasSourceOf(r.id)) continue;
    if (r.nullsAllowed) {
      if ((c.flags & COL_NOT_NULL) && !(c.flags & COL_PRIMARY_KEY))
        c.flags &= static_cast<uint16_t>(~(COL_NOT_NULL | COL_WITH_DEFAULT));
    } else {
      c.flags |= COL_NOT_NULL;
    }
  }
}

void StoreDetail(HWND dialog) {
  cRelationship* r = gDetail.relationship;
  std::string name = CutText(GetDlgItemString(dialog, ID_NAME), NAME_LIMIT);
  if (name.empty()) return;
  TrimRight(name);
  const std::string description =
      CutText(GetDlgItemString(dialog, ID_DESCRIPTION), DESCRIPTION_LIMIT);
  if (!IsValidName(name)) {
    ShowError(dialog, MSG_INCORRECT_RELATIONSHIP_NAME);
    return;
  }
  if (!r) {
    EndModelDialog(dialog, 0, gDetail.brush);
    return;
  }
  const int32_t nulls = IsDlgButtonChecked(dialog, ID_NULLS_ALLOWED) == BST_CHECKED ? 1 : 0;
  const int16_t action = IsDlgButtonChecked(dialog, ID_SET_NULL) == BST_CHECKED  ? ACTION_SET_NULL
                         : IsDlgButtonChecked(dialog, ID_CASCADE) == BST_CHECKED ? ACTION_CASCADE
                                                                                 : ACTION_RESTRICT;
  r->UpdateRelationship(nulls, action, name, description);
  AdjustChildColumns(*r);
  EndModelDialog(dialog, 1, gDetail.brush);
}

LRESULT DetailProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      InitDetail(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case ID_NO_NULLS:
          if (IsDlgButtonChecked(dialog, ID_SET_NULL) == BST_CHECKED)
            CheckRadioButton(dialog, ID_RESTRICT, ID_CASCADE, ID_RESTRICT);
          EnableItem(dialog, ID_SET_NULL, false);
          break;
        case ID_NULLS_ALLOWED:
          EnableItem(dialog, ID_SET_NULL, true);
          break;
        case IDOK:
          StoreDetail(dialog);
          break;
        case IDCANCEL:
          EndModelDialog(dialog, 0, gDetail.brush);
          break;
        default:
          return FALSE;
      }
      return TRUE;
    case WM_DESTROY:
      gDetail.brush.Delete();
      gDetail.relationship = nullptr;
      return TRUE;
    default:
      return gDetail.brush.Colour(msg, wParam);
  }
}

}  // namespace

LRESULT RunRelationshipDetail(HWND owner) {
  return DialogBoxParam(ProgramInstance(), "DLG_DetailVazby", owner, DetailProc, 0);
}
