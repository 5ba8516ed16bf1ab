// The dialog commands of the main window: each runs its dialog, then brings the diagram and the
// modified flag in line with what the dialog may have changed, whatever the dialog ended with.
#include "shell/dialog_commands.h"

#include <climits>
#include <string>
#include <vector>

#include "compare/schema.h"
#include "dialogs/model_dialogs.h"
#include "live/live.h"
#include "model/model.h"
#include "modelfile/model_file.h"
#include "shell/arrange.h"
#include "shell/history.h"
#include "shell/shell.h"

namespace {

constexpr const char* MSG_SERVER_ONLY_IN_EMPTY_MODEL =
    "This version limit -\nYou can change database server\nonly in empty model.";
constexpr const char* MSG_CONVERT_WHILE_DRAWING =
    "A relationship is being drawn -\nfinish or cancel it (right click)\nbefore converting the "
    "model.";

constexpr const char* MSG_COMPARE_WHILE_DRAWING =
    "A relationship is being drawn -\nfinish or cancel it (right click)\nbefore comparing the "
    "model.";

int ChooseScriptFile(HWND owner, char* result) {
  return ChooseFile(owner, FILE_OPEN_SCRIPT, result);
}

int ChooseSavedScriptFile(HWND owner, char* result) {
  return ChooseFile(owner, FILE_SAVE_SCRIPT, result);
}

// "Compare with model...": the other model is read into the one model store
// while the current one waits as file bytes, and comes back exactly as it
// was; the dialog then compares the two descriptions. The current model is
// the new one: the script takes a database of the other model to it.
// Runs `read` on the emptied model store and describes what it read into
// `other`; the open model is then put back exactly as it was (ids to come
// included). False when `read` was.
template <typename cRead>
bool DescribeBesideOpenModel(cRead read, cSchema& other) {
  const std::string kept = BuildModelFile();
  const int32_t server = gModel.stamp.server;
  const int nextIds[] = {gModel.nextEntityId, gModel.nextAttributeId, gModel.nextRelationshipId,
                         gModel.nextIndexId};
  ClearModel();
  gModel.stamp.server = server;
  const bool done = read();
  if (done) DescribeSchema(gModel, other);
  ClearModel();
  cModelFileReader back;
  ReadModelBytes(back, kept.data(), kept.size(), false);
  gModel.nextEntityId = nextIds[0];
  gModel.nextAttributeId = nextIds[1];
  gModel.nextRelationshipId = nextIds[2];
  gModel.nextIndexId = nextIds[3];
  return done;
}

void CompareWithModel(HWND hwnd) {
  if (gShell.drawState != DRAW_IDLE) {
    MessageBox(hwnd, MSG_COMPARE_WHILE_DRAWING, PRODUCT_NAME, MB_OK | MB_ICONERROR);
    return;
  }
  char path[SHELL_PATH_LIMIT] = "";
  if (!ChooseFile(hwnd, FILE_OPEN_MODEL, path)) return;
  cSchema other, current;
  DescribeSchema(gModel, current);
  std::string why;
  const bool read = DescribeBesideOpenModel(
      [&] {
        cModelFileReader reader;
        const bool ok = ReadModelFile(reader, path, false);
        why = reader.error;
        return ok;
      },
      other);
  if (!read) {
    MessageBox(hwnd, (std::string("The model file cannot be read:\n") + path + "\n" + why).c_str(),
               PRODUCT_NAME, MB_OK | MB_ICONERROR);
    return;
  }
  RunCompareDialog(hwnd, other, current, path, ChooseSavedScriptFile);
}

// The database read as the reverse engineering reads it, beside the open model.
bool DescribeDatabase(const cLiveSource& source, cSchema& schema, std::string& error) {
  cReverseSummary summary;
  return DescribeBesideOpenModel([&] { return ReadLiveModel(source, summary, error); }, schema);
}

// "Compare with database...": the database is the old side, the open model the
// new one; the script takes the database to the model, and "Apply" runs it.
// The password lives in `source` only until the comparison is closed.
void CompareWithDatabase(HWND hwnd) {
  if (gShell.drawState != DRAW_IDLE) {
    MessageBox(hwnd, MSG_COMPARE_WHILE_DRAWING, PRODUCT_NAME, MB_OK | MB_ICONERROR);
    return;
  }
  cLiveSource source;
  cSchema database, current;
  if (RunCompareSourceDialog(hwnd, DescribeDatabase, source, database) != 1) return;
  DescribeSchema(gModel, current);
  RunCompareDialog(hwnd, database, current, ShownSource(source), ChooseSavedScriptFile, &source);
  source.password.assign(source.password.size(), '\0');
}

int16_t CurrentObjectId() {
  const int id = gShell.currentObject;
  return id >= INT16_MIN && id <= INT16_MAX ? static_cast<int16_t>(id) : 0;
}

// A model that a replacing dialog may give up. The dialog builds into the emptied model; the
// model it replaces waits as file bytes, its boxes stay on the canvas, and a cancelled dialog
// gets it back as it was. Only a confirmed dialog empties the diagram and the file name.
struct cReplacedModel {
  std::string bytes;
  std::vector<int> objectIds;  // the kept model's entity boxes and relationship nodes
  int nextEntityId = 0, nextAttributeId = 0, nextRelationshipId = 0, nextIndexId = 0;
};

bool StartReplacingModel(HWND hwnd, cReplacedModel* kept) {
  if (!ConfirmSaveChanges(hwnd)) return false;
  kept->bytes = BuildModelFile();
  for (const cEntity* e : gModel.entities) kept->objectIds.push_back(e->id);
  for (const cRelationship* r : gModel.relationships) kept->objectIds.push_back(r->id);
  kept->nextEntityId = gModel.nextEntityId;
  kept->nextAttributeId = gModel.nextAttributeId;
  kept->nextRelationshipId = gModel.nextRelationshipId;
  kept->nextIndexId = gModel.nextIndexId;
  ClearModel();
  return true;
}

// `confirmed`: the dialog ended with its confirming button.
void FinishReplacingModel(HWND hwnd, const cReplacedModel& kept, bool confirmed) {
  HWND canvas = gShell.canvas;
  if (!confirmed) {
    ClearModel();  // whatever a refused run left behind
    cModelFileReader reader;
    ReadModelBytes(reader, kept.bytes.data(), kept.bytes.size(), false);
    gModel.nextEntityId = kept.nextEntityId;
    gModel.nextAttributeId = kept.nextAttributeId;
    gModel.nextRelationshipId = kept.nextRelationshipId;
    gModel.nextIndexId = kept.nextIndexId;
    return;
  }
  HistoryRestart();
  for (int id : kept.objectIds) DiagramRemoveObject(canvas, id);
  DiagramRemoveObject(canvas, STAMP_BOX_ID);
  if (IsWindow(canvas)) ResetScroll(canvas);
  gShell.view = CMD_PHYSICAL_VIEW;
  gShell.level = CMD_ATTRIBUTE_LEVEL;
  CheckViewMenu();
  gShell.currentFile.clear();
  SetModified(hwnd, 0, 0);
  RefreshDiagram(canvas, FILL_BUILD);
  ArrangeWhereBoxesOverlap(canvas);  // placed from estimated sizes: drawn with other fonts
  SetModified(hwnd, 1, 1);
}

}  // namespace

bool RunModelDialogCommand(HWND hwnd, UINT command) {
  HWND canvas = gShell.canvas;
  switch (command) {
    case CMD_ENTITY_INDEXES: {
      const int position = gModel.entities.Position(CurrentObjectId());
      if (position < 0) break;
      gEditContext.entityId = CurrentObjectId();
      RunIndexList(hwnd);
      BuildEntityBox(gModel.entities.Position(CurrentObjectId()), canvas, FILL_REFRESH);
      SetModified(hwnd, 1, 0);
      break;
    }
    case CMD_EDIT_RELATIONSHIP:
      if (!FindRelationship(CurrentObjectId())) break;
      gEditContext.relationshipId = CurrentObjectId();
      RunRelationshipDetail(hwnd);
      RefreshDiagram(canvas, FILL_REFRESH);
      SetModified(hwnd, 1, 0);
      break;
    case CMD_EDIT_STAMP:
      RunStampDialog(hwnd, gModel.stamp);
      SetModified(hwnd, 1, 0);
      BuildStampBox(canvas, FILL_REFRESH);
      break;
    case CMD_CHOOSE_SERVER:
      // The data types offered depend on the server, and repository attributes hold them.
      if (gModel.attributes.Count() > 0) {
        MessageBox(hwnd, MSG_SERVER_ONLY_IN_EMPTY_MODEL, PRODUCT_NAME, MB_OK | MB_ICONERROR);
        break;
      }
      RunServerDialog(hwnd, gModel.stamp);
      SetModified(hwnd, 1, 0);
      BuildStampBox(canvas, FILL_REFRESH);
      BuildDataTypes();
      break;
    case CMD_COMPARE_MODEL:
      CompareWithModel(hwnd);
      break;
    case CMD_COMPARE_DATABASE:
      CompareWithDatabase(hwnd);
      break;
    case CMD_CONVERT_SERVER:
      // A drawing under way holds entity ids and would end in a converted model.
      if (gShell.drawState != DRAW_IDLE) {
        MessageBox(hwnd, MSG_CONVERT_WHILE_DRAWING, PRODUCT_NAME, MB_OK | MB_ICONERROR);
        break;
      }
      if (RunConvertDialog(hwnd) != 1) break;
      SetModified(hwnd, 1, 0);
      BuildStampBox(canvas, FILL_REFRESH);
      RefreshDiagram(canvas, FILL_REFRESH);
      break;
    case CMD_NEW_MULTIDIM:
    case CMD_REENGINEERING: {
      cReplacedModel kept;
      if (!StartReplacingModel(hwnd, &kept)) break;
      const LRESULT result = command == CMD_NEW_MULTIDIM ? RunMultidimDialog(hwnd)
                                                         : RunReengDialog(hwnd, ChooseScriptFile);
      FinishReplacingModel(hwnd, kept, result == 1);
      break;
    }
    case CMD_MODEL_STATISTICS:
      RunStatisticsDialog(hwnd);
      break;
    case CMD_DEPLOY_DATABASE:
      RunDeployDialog(hwnd);  // the model is not changed
      break;
    case CMD_ADDIN_TEXT:
      RunAddInDialog(hwnd, gModel.addIn);
      SetModified(hwnd, 1, 0);
      break;
    case CMD_ABOUT:
      RunAboutDialog(hwnd);
      break;
    default:
      return false;
  }
  return true;
}
