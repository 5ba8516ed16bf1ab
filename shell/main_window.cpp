// Start-up, the main window procedure, the diagram menus, the command dispatch, the
// relationship-drawing state machine and the answers to the diagram's notifications.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "dialogs/attribute_repository.h"
#include "dialogs/entity_editor.h"
#include "model/model.h"
#include "resources/menu_kordm.h"
#include "resources/resources.h"
#include "shell/arrange.h"
#include "shell/dialog_commands.h"
#include "shell/file_commands.h"
#include "shell/history.h"
#include "shell/shell.h"

// Handles the main window's messages and turns them into changes of gModel and of the diagram on
// gShell.canvas. Menu commands and the clicks of a drawing run inside a cHistoryCommand, while
// position reports change the model first and then go to HistoryNoteMove. The functions share
// gShell: a right click stores the object or the point there, and the menu command that follows
// reads it back. drawState carries a drawing from its menu command through one or two later
// clicks. StartMainWindow has to fill in startupFile before it creates the window, because
// WM_CREATE is handled during that call.
cShell gShell;

namespace {

void ErrorBox(HWND owner, const char* text) {
  MessageBox(owner, text, PRODUCT_NAME, MB_OK | MB_ICONERROR);
}

// The range test lets callers narrow an accepted id to int16_t without loss. Without it, 65537
// would become 1 and stand for another entity.
bool IsEntity(int id) {
  return id >= INT16_MIN && id <= INT16_MAX && EntityExists(id);
}

// Fills the four menus once, from OnCreate. Their items carry only a command, so the object or
// point it applies to must already be in gShell when a menu is shown.
void BuildPopupMenus() {
  cPopupMenu& c = gShell.canvasMenu;
  c.Create();
  c.AppendItem(CMD_NEW_ENTITY, "New entity");
  c.AppendItem(0, nullptr);
  c.AppendItem(CMD_NEW_RELATIONSHIP_PK, "New relationship PK");
  c.AppendItem(CMD_NEW_RELATIONSHIP_FK, "New relationship FK");
  c.AppendItem(CMD_NEW_SELF_JOIN, "New self-join");
  c.AppendItem(0, nullptr);
  c.AppendItem(CMD_LOGICAL_VIEW, "Logical view");
  c.AppendItem(CMD_PHYSICAL_VIEW, "Physical view");
  c.AppendItem(0, nullptr);
  c.AppendItem(CMD_ENTITY_LEVEL, "Entity level");
  c.AppendItem(CMD_ATTRIBUTE_LEVEL, "Attribute level");
  c.AppendItem(CMD_DEFINITION_LEVEL, "Definition level");

  cPopupMenu& e = gShell.entityMenu;
  e.Create();
  e.AppendItem(CMD_EDIT_ENTITY, "Edit entity...");
  e.AppendItem(CMD_ENTITY_INDEXES, "Indexes on table...");
  e.AppendItem(0, nullptr);
  e.AppendItem(CMD_DELETE_ENTITY, "Delete entity");

  cPopupMenu& r = gShell.relationshipMenu;
  r.Create();
  r.AppendItem(CMD_EDIT_RELATIONSHIP, "Edit relationship...");
  r.AppendItem(0, nullptr);
  r.AppendItem(CMD_DELETE_RELATIONSHIP, "Delete relationship");

  gShell.stampMenu.Create();
  gShell.stampMenu.AppendItem(CMD_EDIT_STAMP, "Edit stamp...");
}

void DestroyPopupMenus() {
  gShell.canvasMenu.Destroy();
  gShell.entityMenu.Destroy();
  gShell.relationshipMenu.Destroy();
  gShell.stampMenu.Destroy();
}

// The limit is tested before anything is stored, so a refused drawing leaves drawState as it was.
// `identifying` is 1 for the PK command and 0 for the FK command and waits in gShell until the
// child is clicked.
void StartDrawing(cDrawState state, int32_t identifying) {
  if (gModel.relationships.Count() >= MAX_RELATIONSHIPS) {
    ErrorBox(nullptr, "Maximum number of relationships has been exceeded");
    return;
  }
  gShell.drawState = state;
  gShell.drawIdentifying = identifying;
}

// Enters the relationship with key propagation; a refused one is dropped without a word.
void CreateDrawnRelationship(int16_t parentId, int16_t childId, bool selfJoin) {
  // A self-join ignores drawIdentifying: it is entered with 0 there and with ACTION_SET_NULL,
  // while a relationship between two clicked entities takes the stored value and ACTION_RESTRICT.
  cRelationship* r =
      selfJoin ? CreateRelationship(gModel.nextRelationshipId, parentId, childId, -1, -1, 0, 0,
                                    ACTION_SET_NULL, "", "", false)
               : CreateRelationship(gModel.nextRelationshipId, parentId, childId, -1, -1,
                                    gShell.drawIdentifying, 0, ACTION_RESTRICT, "", "", false);
  if (!r) return;
  // The child's box is rebuilt because the propagated key can change what it lists.
  BuildEntityBox(EntityPosition(childId), gShell.canvas, FILL_REFRESH);
  // The new relationship is addressed by position, which relies on CreateRelationship having put
  // it last in the list.
  AddRelationshipLine(gModel.relationships.Count() - 1, gShell.canvas, FILL_BUILD);
  RefreshDiagram(gShell.canvas, FILL_REFRESH);
  SetModified(gShell.mainWindow, 1, 0);
}

// Returns 1 when a drawing used the click, even if the relationship was then refused, and 0
// otherwise. Example: after "New relationship PK", a click on entity 3 stores it as the parent,
// and a click on entity 7 checks the pair (3, 7) and enters 3 as parent and 7 as child. A click on
// something that is no entity leaves the drawing waiting.
LRESULT ObjectClicked(int id) {
  if (!IsEntity(id)) return 0;
  const auto entityId = static_cast<int16_t>(id);
  // Set in every drawing state too, since the commands that edit or delete the selected entity
  // work on the last one clicked.
  gShell.selectedEntity = entityId;
  switch (gShell.drawState) {
    case DRAW_IDLE:
      return 0;
    case DRAW_WAIT_PARENT:
      gShell.firstEntityId = entityId;
      gShell.drawState = DRAW_WAIT_CHILD;
      return 1;
    case DRAW_WAIT_CHILD:
      // The state goes back to idle before the check, so a cycle ends the drawing, and clicks
      // handled while the error box is open do not continue it.
      gShell.drawState = DRAW_IDLE;
      if (!CheckNoCycle(gShell.firstEntityId, entityId)) {
        ErrorBox(nullptr, "Incorrect relation - cycle");
        return 0;
      }
      CreateDrawnRelationship(gShell.firstEntityId, entityId, false);
      return 1;
    case DRAW_WAIT_SELFJOIN:
      gShell.firstEntityId = entityId;
      gShell.drawState = DRAW_IDLE;
      CreateDrawnRelationship(entityId, entityId, true);
      return 1;
  }
  return 0;
}

// A right click gives up a drawing in progress. The id is stored before the menu opens because the
// chosen command arrives as a separate WM_COMMAND and finds its object in currentObject.
void ObjectRightClicked(HWND hwnd, int id) {
  gShell.drawState = DRAW_IDLE;
  gShell.currentObject = id;
  if (IsEntity(id))
    gShell.entityMenu.Show(hwnd);
  else if (id >= INT16_MIN && id <= INT16_MAX && RelationshipExists(id))
    gShell.relationshipMenu.Show(hwnd);
  else if (id == STAMP_BOX_ID)
    gShell.stampMenu.Show(hwnd);
}

// Coordinates arrive packed in one LPARAM and are unpacked as signed values. An id that is neither
// an entity, a relationship nor the stamp box returns early, without marking the model as
// modified.
void ObjectMoved(HWND hwnd, int id, LPARAM point) {
  const auto x = static_cast<int16_t>(GET_X_LPARAM(point));
  const auto y = static_cast<int16_t>(GET_Y_LPARAM(point));
  if (cEntity* e = IsEntity(id) ? FindEntity(id) : nullptr)
    e->SetPosition(x, y);
  else if (cRelationship* r = id >= INT16_MIN && id <= INT16_MAX ? FindRelationship(id) : nullptr)
    r->SetPosition(x, y);
  else if (id == STAMP_BOX_ID)
    gModel.stamp.SetPosition(x, y);
  else
    return;
  SetModified(hwnd, 1, 0);
}

// The end of a drag of several selected objects: one change of the model for all of them.
void ObjectsMoved(HWND hwnd, const cMovedObject* moved, int count) {
  // Stays false when no reported id is known, so such a report does not mark the model. Otherwise
  // the mark is set once, after the loop.
  bool changed = false;
  for (int i = 0; i < count; ++i) {
    const int id = moved[i].id;
    const auto x = static_cast<int16_t>(moved[i].x), y = static_cast<int16_t>(moved[i].y);
    if (cEntity* e = IsEntity(id) ? FindEntity(id) : nullptr)
      e->SetPosition(x, y);
    else if (cRelationship* r = id >= INT16_MIN && id <= INT16_MAX ? FindRelationship(id) : nullptr)
      r->SetPosition(x, y);
    else if (id == STAMP_BOX_ID)
      gModel.stamp.SetPosition(x, y);
    else
      continue;
    changed = true;
  }
  if (changed) SetModified(hwnd, 1, 0);
}

// Delete with entities selected on the canvas deletes them all after one question; otherwise
// the entity last clicked, as before.
void DeleteSelection(HWND hwnd, HWND canvas) {
  // The selection is copied before anything is deleted, and whatever is not an entity is dropped.
  // One entity selected together with other boxes therefore counts as a single deletion.
  std::vector<int> ids;
  for (int id : DiagramSelectedBoxes(canvas))
    if (IsEntity(id)) ids.push_back(id);
  if (ids.size() <= 1) {
    // The single case asks its own question, with the entity's names. A selectedEntity that no
    // longer exists is turned away there.
    DeleteEntityConfirmed(ids.empty() ? gShell.selectedEntity : ids[0], hwnd, canvas);
    return;
  }
  const std::string question = "Do you really want to delete the " +
                               FormatInt(static_cast<int>(ids.size())) + " selected entities?";
  if (MessageBox(hwnd, question.c_str(), PRODUCT_NAME, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  for (int id : ids) {
    // An earlier deletion may have taken this one's relationships, never the entity itself.
    cEntity* e = FindEntity(id);
    if (!e) continue;
    // The callback takes the lines of the relationships deleted with the entity off the canvas.
    // The entity's own box is removed separately, by its id.
    DeleteEntity(e, [canvas](int16_t rid) { DiagramRemoveObject(canvas, rid); });
    DiagramRemoveObject(canvas, id);
  }
  RefreshDiagram(canvas, FILL_REFRESH);
  SetModified(hwnd, 1, 0);
}

// The order matters: the menu handle is needed by ApplyColours, the canvas by the reading of the
// startup file, and the modified mark is cleared only after that reading.
void OnCreate(HWND hwnd) {
  gShell.mainWindow = hwnd;
  gShell.mainMenu = GetMenu(hwnd);  // the class's menu "M_KORDM", loaded with the window
  gShell.drawState = DRAW_IDLE;
  HDC dc = GetDC(hwnd);
  // A display with 8 bits per pixel gets the basic colours, one with 24 the true colours.
  gColourMode = GetDeviceCaps(dc, BITSPIXEL) > 8 ? COLOURS_TRUE : COLOURS_BASIC;
  ReleaseDC(hwnd, dc);
  // The canvas does not exist yet, so none is passed; it gets its background from gColours when it
  // is created just below.
  ApplyColours(gShell.mainMenu, nullptr, 0);
  RECT client;
  GetClientRect(hwnd, &client);
  gShell.canvas =
      DiagramCreate(hwnd, 0, 0, client.right, client.bottom, 4800, 3600, gColours.canvas);
  BuildPopupMenus();
  CheckViewMenu();
  gModel.stamp.ResetStamp();
  BuildDataTypes();
  for (UINT item : {CMD_BROWSE_TABLES, CMD_BROWSE_INDEXES})
    EnableMenuItem(gShell.mainMenu, item, MF_BYCOMMAND | MF_GRAYED);
  SetWindowAccelerators(hwnd, kMainAccelerators, kMainAcceleratorCount);
  InitFonts();
  gShell.currentFile.clear();
  if (!gShell.startupFile.empty()) {
    ClearModelAndDiagram(gShell.canvas);
    // The path becomes the current file only when reading succeeds. After a failure it stays
    // empty, so saving through ConfirmSaveChanges asks for a name.
    if (ReadWholeModel(hwnd, gShell.startupFile)) {
      gShell.currentFile = gShell.startupFile;
      NoteRecentFile(gShell.currentFile);
    }
  }
  ListRecentFiles();
  SetModified(hwnd, 0, 1);
  RefreshDiagram(gShell.canvas, FILL_BUILD);
  SetFocus(gShell.canvas);  // for the keys that scroll
  UpdateStatus();
}

// A model file of the recent list: opened as "Open model..." opens it, or, when it is gone,
// taken out of the list with a word to the user.
void OpenRecentFile(HWND hwnd, int index) {
  const std::vector<std::string> files = RecentFiles();
  if (index < 0 || index >= static_cast<int>(files.size())) return;
  const std::string path = files[static_cast<size_t>(index)];
  // Tested before the question about unsaved changes, so a missing file neither asks it nor
  // empties the open model.
  if (access(path.c_str(), F_OK) != 0) {
    const std::string text =
        "The model file\n" + path + "\nno longer exists. It is removed from the list.";
    MessageBox(hwnd, text.c_str(), PRODUCT_NAME, MB_OK | MB_ICONWARNING);
    ForgetRecentFile(path);
    return;
  }
  // Must precede the clearing below: after Cancel or a failed save the open model stays untouched.
  if (!ConfirmSaveChanges(hwnd)) return;
  // Cleared before reading, so a failed read does not leave the emptied model tied to the previous
  // file's path.
  gShell.currentFile.clear();
  ClearModelAndDiagram(gShell.canvas);
  if (ReadWholeModel(hwnd, path)) {
    gShell.currentFile = path;
    NoteRecentFile(path);
  }
  RefreshDiagram(gShell.canvas, FILL_BUILD);
  SetModified(hwnd, 0, 1);
}

// Runs inside the cHistoryCommand that WM_COMMAND opens, so the branches change the model and
// redraw without recording steps themselves.
void OnCommand(HWND hwnd, UINT command) {
  HWND canvas = gShell.canvas;
  switch (command) {
    case CMD_NEW_ENTITY:
      // The point comes from the last right click on the canvas, stored by DGM_PANELRCLICK.
      CreateEntityAt(hwnd, canvas, gShell.newEntityX, gShell.newEntityY);
      break;
    case CMD_NEW_RELATIONSHIP_FK:
      StartDrawing(DRAW_WAIT_PARENT, 0);
      break;
    case CMD_NEW_RELATIONSHIP_PK:
      StartDrawing(DRAW_WAIT_PARENT, 1);
      break;
    case CMD_NEW_SELF_JOIN:
      StartDrawing(DRAW_WAIT_SELFJOIN, 0);
      break;
    case CMD_PHYSICAL_VIEW:
    case CMD_LOGICAL_VIEW:
      // The command id itself is kept as the current view, and the level below is kept the same
      // way.
      gShell.view = command;
      CheckViewMenu();
      RefreshDiagram(canvas, FILL_REFRESH);
      break;
    case CMD_ENTITY_LEVEL:
    case CMD_ATTRIBUTE_LEVEL:
    case CMD_DEFINITION_LEVEL:
      gShell.level = command;
      CheckViewMenu();
      RefreshDiagram(canvas, FILL_REFRESH);
      break;
    case CMD_EDIT_SELECTED:
      if (!IsEntity(gShell.selectedEntity)) break;
      // Copies the clicked entity to currentObject so that the case below serves both the
      // selection and the entity menu.
      gShell.currentObject = gShell.selectedEntity;
      [[fallthrough]];
    case CMD_EDIT_ENTITY:
      // The editor is told which entity to edit through gEditContext, not through an argument, so
      // this has to be set before it runs.
      gEditContext.entityId = static_cast<int16_t>(gShell.currentObject);
      RunEntityEditor(hwnd);
      RefreshDiagram(canvas, FILL_REFRESH);
      SetModified(hwnd, 1, 0);
      break;
    case CMD_REPOSITORY:
      RunAttributeRepository(hwnd, REPOSITORY_MANAGE);
      RefreshDiagram(canvas, FILL_REFRESH);
      SetModified(hwnd, 1, 0);
      break;
    case CMD_DELETE_ENTITY:
      DeleteEntityConfirmed(gShell.currentObject, hwnd, canvas);
      break;
    case CMD_DELETE_SELECTED:
      DeleteSelection(hwnd, canvas);
      break;
    case CMD_SELECT_ALL:
      DiagramSelectAll(canvas);
      break;
    case CMD_ZOOM_IN:
    case CMD_ZOOM_OUT:
      DiagramSetZoom(canvas, DiagramZoomStep(DiagramZoom(canvas), command == CMD_ZOOM_IN ? 1 : -1));
      break;
    case CMD_ZOOM_ACTUAL:
      DiagramSetZoom(canvas, 100);
      break;
    case CMD_ZOOM_FIT:
      DiagramZoomToFit(canvas);
      break;
    case CMD_FIND_ENTITY:
      RunFindEntity(hwnd);
      break;
    case CMD_EXPORT_DIAGRAM:
      ExportDiagram(hwnd);
      break;
    case CMD_PRINT:
      PrintDiagram(hwnd);
      break;
    case CMD_ARRANGE_DIAGRAM:
      RunArrangeCommand(hwnd);
      break;
    case CMD_DELETE_RELATIONSHIP: {
      cRelationship* r = gShell.currentObject >= INT16_MIN && gShell.currentObject <= INT16_MAX
                             ? FindRelationship(gShell.currentObject)
                             : nullptr;
      if (!r) break;
      // The id is read before the deletion because r must not be used afterwards, and the canvas
      // still needs the id to remove the line.
      const int id = r->id;
      DeleteRelationship(r);
      DiagramRemoveObject(canvas, id);
      RefreshDiagram(canvas, FILL_REFRESH);
      SetModified(hwnd, 1, 0);
      break;
    }
    case CMD_NEW_MODEL:
      // Cancel leaves the model alone. Otherwise the model is emptied first, and only then given
      // its data types and stamp box again.
      if (!ConfirmSaveChanges(hwnd)) break;
      gShell.currentFile.clear();
      ClearModelAndDiagram(canvas);
      SetModified(hwnd, 0, 1);
      BuildDataTypes();
      BuildStampBox(canvas, FILL_BUILD);
      break;
    case CMD_OPEN_MODEL:
    case CMD_SAVE_MODEL:
    case CMD_SAVE_MODEL_AS:
    case CMD_IMPORT_REPOSITORY:
    case CMD_SAVE_SQL:
    case CMD_SAVE_HTML:
    case CMD_SAVE_DOC:
      RunFileCommand(hwnd, command);
      break;
    case CMD_FONT_ATTRIBUTES:
      if (ChooseFontFor(hwnd, &gShell.attributesFont, nullptr))
        RefreshDiagram(canvas, FILL_REFRESH);
      break;
    case CMD_FONT_TITLES:
      if (ChooseFontFor(hwnd, &gShell.titlesFont, &gShell.titlesColour))
        RefreshDiagram(canvas, FILL_REFRESH);
      break;
    case CMD_BASIC_COLOURS:
    case CMD_TRUE_COLOURS:
      gColourMode = command == CMD_TRUE_COLOURS ? COLOURS_TRUE : COLOURS_BASIC;
      ApplyColours(gShell.mainMenu, canvas, 1);
      break;
    case CMD_EXIT:
      // Goes through WM_CLOSE so that leaving by the menu asks about unsaved changes just as
      // closing the window does.
      SendMessage(hwnd, WM_CLOSE, 0, 0);
      break;
    default:
      // Recent files occupy a run of command numbers: CMD_RECENT_FILE + 2 opens the entry with
      // index 2. OpenRecentFile checks that index against the list as it is now, which may be
      // shorter than the run.
      if (command >= CMD_RECENT_FILE && command < CMD_RECENT_FILE + RECENT_FILE_COUNT) {
        OpenRecentFile(hwnd, static_cast<int>(command - CMD_RECENT_FILE));
        break;
      }
      // The dialogs' commands are wired where the dialogs are built.
      RunModelDialogCommand(hwnd, command);
      break;
  }
}

}  // namespace

LRESULT MainWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      // The history starts from the model the window opens with.
      cHistoryCommand start(nullptr);
      // Called before OnCreate although it concerns the finished model: the restart takes effect
      // when `start` goes out of scope, after the startup file has been read.
      HistoryRestart();
      OnCreate(hwnd);
      return 0;
    }
    case WM_SIZE:
      // The message can come while there is no canvas, and a minimised window reports a size of
      // zero; both are passed over.
      if (IsWindow(gShell.canvas) && LOWORD(lParam) > 0 && HIWORD(lParam) > 0) {
        MoveWindow(gShell.canvas, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        // The canvas erases its background when it paints; the lines on it are drawn again
        // right after, or a resized window would show its nodes without lines.
        UpdateWindow(gShell.canvas);
        SendMessage(gShell.canvas, DGM_REDRAWLINES, 0, 0);
      }
      return 0;
    case WM_CLOSE:
      if (ConfirmSaveChanges(hwnd)) DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      // Clearing the diagram still needs the canvas handle, so the handles are reset only
      // afterwards. PostQuitMessage then lets the message loop in RunKordm end.
      DestroyPopupMenus();
      ClearModelAndDiagram(gShell.canvas);
      HistoryClear();
      gShell.mainWindow = nullptr;
      gShell.canvas = nullptr;
      PostQuitMessage(0);
      return 0;
    case WM_COMMAND: {
      const UINT command = LOWORD(wParam);
      // Handled before a cHistoryCommand is opened, because an undo run inside one would itself be
      // a change to record.
      if (command == CMD_UNDO || command == CMD_REDO) {
        if (command == CMD_UNDO ? UndoStep() : RedoStep()) UpdateStatus();
        return 0;
      }
      {
        // The name source is obtained before the command runs, while an object about to be deleted
        // still exists. The inner block ends the step before the status is updated.
        cHistoryCommand step(CommandStepName(command),
                             command == CMD_SAVE_MODEL || command == CMD_SAVE_MODEL_AS);
        OnCommand(hwnd, command);
      }
      UpdateStatus();
      return 0;
    }
    case WM_KEYDOWN:
      // With the focus on the window itself, the keys scroll the canvas.
      return IsWindow(gShell.canvas) ? SendMessage(gShell.canvas, msg, wParam, lParam) : 0;
    case DGM_PANELRCLICK:
      gShell.drawState = DRAW_IDLE;
      UpdateStatus();
      gShell.newEntityX = static_cast<int16_t>(GET_X_LPARAM(lParam));
      gShell.newEntityY = static_cast<int16_t>(GET_Y_LPARAM(lParam));
      gShell.canvasMenu.Show(hwnd);
      return 0;
    case DGM_OBJECTCLICK: {
      LRESULT taken = 0;
      // With no drawing under way a click only changes the selection, so it needs no step. The
      // click that picks the parent does run inside one, but leaves the model's bytes alone and so
      // records nothing.
      if (gShell.drawState == DRAW_IDLE) {
        taken = ObjectClicked(static_cast<int>(wParam));
      } else {
        // The click that ends a drawing enters the relationship.
        cHistoryCommand step(DrawingStepName());
        taken = ObjectClicked(static_cast<int>(wParam));
      }
      UpdateStatus();
      return taken;
    }
    case DGM_OBJECTRCLICK:
      ObjectRightClicked(hwnd, static_cast<int>(wParam));
      UpdateStatus();
      return 0;
    case DGM_OBJECTMOVED:
      // The position must be in the model before the history is told. The step is recorded later,
      // by SHM_RECORDHISTORY, once the drag is over.
      ObjectMoved(hwnd, static_cast<int>(wParam), lParam);
      HistoryNoteMove(hwnd);
      return 0;
    case SHM_RECORDHISTORY:
      HistoryRecordMoves();
      return 0;
    case DGM_SELECTIONMOVED:
      // Here wParam is the number of moved objects and lParam points to the array of them.
      ObjectsMoved(hwnd, reinterpret_cast<const cMovedObject*>(lParam), static_cast<int>(wParam));
      HistoryNoteMove(hwnd);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

// Returns 1 when the entity was made and 0 when the limit or CreateEntity refused it; only success
// marks the model as modified.
int CreateEntityAt(HWND owner, HWND canvas, int x, int y) {
  if (gModel.entities.Count() >= MAX_ENTITIES) {
    ErrorBox(owner, "Maximum number of tables has been exceeded");
    return 0;
  }
  // The id and both names use the same number: with nextEntityId at 7 the entity is "Entity 7"
  // with the table "ENT_7".
  const int n = gModel.nextEntityId;
  const std::string logical = "Entity " + FormatInt(n);
  const std::string table = "ENT_" + FormatInt(n);
  if (!CreateEntity(n, logical, table, static_cast<int16_t>(x), static_cast<int16_t>(y), "")) {
    MessageBox(owner, "Error creating table", PRODUCT_NAME, MB_OK);
    return 0;
  }
  // The box is built by position, so the new entity must be the last in the list.
  BuildEntityBox(gModel.entities.Count() - 1, canvas, FILL_BUILD);
  SetModified(owner, 1, 0);
  return 1;
}

// Returns 1 in every case, also for an unknown id or a refused question, so the result does not
// tell whether anything was deleted.
int DeleteEntityConfirmed(int entityId, HWND owner, HWND canvas) {
  cEntity* e = IsEntity(entityId) ? FindEntity(entityId) : nullptr;
  if (!e) return 1;
  const std::string question =
      "Do you really want to delete entity:\n" + e->logicalName + " (" + e->tableName + ") ?";
  if (MessageBox(owner, question.c_str(), PRODUCT_NAME, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return 1;
  DeleteEntity(e, [canvas](int16_t id) { DiagramRemoveObject(canvas, id); });
  // Uses entityId, since e must not be touched after DeleteEntity.
  DiagramRemoveObject(canvas, entityId);
  RefreshDiagram(canvas, FILL_REFRESH);
  SetModified(owner, 1, 0);
  return 1;
}

// Returns 1 when the caller may discard the model and 0 when it must stop. An unmodified model and
// the answer No both give 1; Cancel gives 0.
int ConfirmSaveChanges(HWND owner) {
  if (!gShell.modified) return 1;
  const int answer =
      MessageBox(owner, "Save changes?", PRODUCT_NAME, MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDCANCEL) return 0;
  if (answer != IDYES) return 1;
  std::string path = gShell.currentFile;
  if (path.empty()) {
    char chosen[SHELL_PATH_LIMIT];
    // A model without a file needs a name first, and leaving the file dialog without one counts as
    // Cancel.
    if (!ChooseFile(owner, FILE_SAVE_MODEL, chosen)) return 0;
    path = chosen;
  }
  // A failed write stops the caller, so the unsaved model is not thrown away.
  if (!WriteWholeModel(owner, path)) return 0;
  SetModified(owner, 0, 1);
  return 1;
}

HWND StartMainWindow(const std::string& commandLine) {
  char dir[SHELL_PATH_LIMIT] = "";
  // When the directory cannot be read the text is emptied, and applicationDir becomes "/" below.
  // Otherwise "/home/work" becomes "/home/work/", so a file name can be appended directly.
  if (!getcwd(dir, sizeof dir - 1)) dir[0] = 0;
  gShell.applicationDir = dir;
  if (gShell.applicationDir.empty() || gShell.applicationDir.back() != '/')
    gShell.applicationDir += '/';

  // The class is registered with the first main window of the process.
  static bool registered = false;
  // Registering the same class name twice would fail. The flag is set only after success, so a
  // failed attempt can be repeated.
  if (!registered) {
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = MainWindowProc;
    wc.cbWndExtra = 4;
    wc.hInstance = ProgramInstance();
    wc.hIcon = LoadIcon(ProgramInstance(), "ICO_APP");
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszMenuName = "M_KORDM";
    wc.lpszClassName = MAIN_CLASS_NAME;
    if (!RegisterClass(&wc)) return nullptr;
    registered = true;
  }

  // A command line shorter than 5 characters counts as no file, so "a.b" opens an empty model; a
  // longer one is cut to SHELL_PATH_LIMIT - 1 characters.
  gShell.startupFile =
      commandLine.size() >= 5 ? commandLine.substr(0, SHELL_PATH_LIMIT - 1) : std::string();
  HWND hwnd = CreateWindowEx(0, MAIN_CLASS_NAME, PRODUCT_NAME, WS_OVERLAPPEDWINDOW, 10, 10, 750,
                             550, nullptr, nullptr, ProgramInstance(), nullptr);
  if (!hwnd) return nullptr;
  // The window is shown maximised, so the 750 by 550 given at creation is the size it returns to
  // when restored.
  ShowWindow(hwnd, SW_SHOWMAXIMIZED);
  UpdateWindow(hwnd);
  return hwnd;
}

// Without a window there would be nothing to end the message loop, so a failed start returns 0 at
// once.
int RunKordm(const std::string& commandLine) {
  if (!StartMainWindow(commandLine)) return 0;
  return RunMessageLoop();
}
