// Arranging the diagram in the program: measured on the boxes as drawn, nothing overlaps, parents
// lie above their children, and the canvas shows the model's new places.
#include "shell/arrange.h"

#include <random>

#include "layout/estimate.h"
#include "modelfile/model_file.h"
#include "resources/control_ids.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/dialog_script.h"
#include "tests/support/files.h"
#include "tests/support/model_builders.h"

namespace {

using ArrangeTest = ShellTest;

// A model of `tables` tables with a few columns each, every table after the first the child of
// one or two earlier ones, saved where the program opens it.
std::string SaveLinkedModel(const std::filesystem::path& dir, int tables) {
  StartEmptyModel();
  std::mt19937 random(11);
  std::vector<cEntity*> made;
  for (int i = 0; i < tables; ++i) {
    cEntity* e = MakeEntity("TABLE_" + std::to_string(i));
    const int columns = 1 + static_cast<int>(random() % 5);
    for (int c = 0; c < columns; ++c)
      e->AddColumn(MakeAttribute("T" + std::to_string(i) + "_COLUMN_" + std::to_string(c)),
                   c == 0 ? COL_PRIMARY_KEY : 0);
    if (i > 0)
      for (int k = 0, n = 1 + static_cast<int>(random() % 2); k < n; ++k)
        MakeRelationship(made[random() % made.size()], e, static_cast<int>(random() % 2));
    made.push_back(e);
  }
  const std::string path = (dir / "linked.ker").string();
  EXPECT_TRUE(WriteModelFile(path)) << ModelFileError();
  return path;
}

TEST_F(ArrangeTest, BoxesAsDrawnDoNotOverlapAndParentsLieAbove) {
  commandLine = SaveLinkedModel(dir, 40);
  StartProgram();
  std::string reason;
  ASSERT_TRUE(ArrangeDiagram(gShell.canvas, &reason)) << reason;
  PumpMessages();

  const cDiagramPanel* panel = DiagramPanel(gShell.canvas);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->count, gModel.entities.Count() + gModel.relationships.Count() + 1);
  for (int i = 0; i < panel->count; ++i) {
    const cDiagramObject* a = panel->objects[i];
    for (int j = i + 1; j < panel->count; ++j) {
      const cDiagramObject* b = panel->objects[j];
      const bool overlap = a->x < b->x + b->width && b->x < a->x + a->width &&
                           a->y < b->y + b->height && b->y < a->y + a->height;
      EXPECT_FALSE(overlap) << a->id << " and " << b->id;
    }
  }
  for (const cEntity* e : gModel.entities) {
    const cDiagramObject* box = DiagramFindObject(DiagramPanel(gShell.canvas), e->id);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->x, e->x);  // the canvas shows the model's places
    EXPECT_EQ(box->y, e->y);
  }
  for (const cRelationship* r : gModel.relationships) {
    const cDiagramObject* parent =
        DiagramFindObject(DiagramPanel(gShell.canvas), r->parentEntityId);
    const cDiagramObject* node = DiagramFindObject(DiagramPanel(gShell.canvas), r->id);
    const cDiagramObject* child = DiagramFindObject(DiagramPanel(gShell.canvas), r->childEntityId);
    ASSERT_TRUE(parent && node && child);
    EXPECT_LT(parent->y + parent->height, node->y) << r->id;
    EXPECT_LT(node->y + node->height, child->y) << r->id;
  }
}

// Through the Model menu: the model is marked modified and the status bar says so; refused while a
// relationship is being drawn, and for a model the layout cannot hold, with nothing moved.
TEST_F(ArrangeTest, TheMenuCommandArrangesOrSaysWhyNot) {
  commandLine = SaveLinkedModel(dir, 12);
  StartProgram();
  gShell.modified = 0;  // as after a save: opening placed the nodes
  const std::string before = BuildModelFile();
  gShell.drawState = DRAW_WAIT_PARENT;  // as after "New relationship FK" in the canvas menu
  Menu(CMD_ARRANGE_DIAGRAM);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "A relationship is being drawn -\nfinish or cancel it (right click)\nbefore arranging "
            "the diagram.");
  EXPECT_EQ(gShell.modified, 0);
  EXPECT_EQ(BuildModelFile(), before);
  gShell.drawState = DRAW_IDLE;

  Menu(CMD_ARRANGE_DIAGRAM);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(gShell.modified, 1);
  EXPECT_NE(BuildModelFile(), before);
  EXPECT_EQ(GetStatusText(main, 0), "Diagram arranged: 12 tables");
}

// The layout goes below the stamp box, and the model's positions reach 9999: boxes taller than
// the room left below a stamp box far down are refused with the drawing's size, nothing moved.
TEST_F(ArrangeTest, ADrawingPastThePositionsIsRefusedAndNothingMoves) {
  commandLine = SaveLinkedModel(dir, 12);
  StartProgram();
  gModel.stamp.SetPosition(10, MODEL_POSITION_MAX - 100);
  const std::string before = BuildModelFile();
  const int modified = gShell.modified;  // opening places the nodes
  Menu(CMD_ARRANGE_DIAGRAM);
  ASSERT_EQ(boxes.size(), 1u);
  const std::string& text = boxes[0].text;
  EXPECT_EQ(text.rfind("The diagram cannot be arranged:\nthe arranged diagram would be ", 0), 0u)
      << text;
  EXPECT_NE(text.find(" pixels, more than the diagram's positions reach"), std::string::npos)
      << text;
  EXPECT_EQ(BuildModelFile(), before);
  EXPECT_EQ(gShell.modified, modified);
}

// No two of the canvas's objects overlap, and each stands at a place the model file keeps. Sorted
// by left edge, each object is checked against those that begin before it ends.
void ExpectObjectsApart(const cDiagramPanel& panel) {
  std::vector<const cDiagramObject*> objects(panel.objects.begin(), panel.objects.end());
  std::sort(objects.begin(), objects.end(),
            [](const cDiagramObject* a, const cDiagramObject* b) { return a->x < b->x; });
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const cDiagramObject* a = objects[i];
    EXPECT_GE(a->x, 0) << a->id;
    EXPECT_GE(a->y, 0) << a->id;
    EXPECT_LE(a->x, MODEL_POSITION_MAX) << a->id;
    EXPECT_LE(a->y, MODEL_POSITION_MAX) << a->id;
    for (std::size_t j = i + 1; j < objects.size() && objects[j]->x < a->x + a->width; ++j) {
      const cDiagramObject* b = objects[j];
      EXPECT_FALSE(a->y < b->y + b->height && b->y < a->y + a->height)
          << a->id << " at " << a->x << "," << a->y << " and " << b->id << " at " << b->x << ","
          << b->y;
    }
  }
}

// Every place of the model: its stamp box, boxes and nodes.
std::vector<std::pair<int, int>> ModelPlaces() {
  std::vector<std::pair<int, int>> at{{gModel.stamp.x, gModel.stamp.y}};
  for (const cEntity* e : gModel.entities) at.emplace_back(e->x, e->y);
  for (const cRelationship* r : gModel.relationships) at.emplace_back(r->x, r->y);
  return at;
}

// Reverse-engineers `script` (a file of tests/data/arrange/) through the program's dialog.
void ImportThroughTheDialog(const std::filesystem::path& dir, const char* script) {
  const std::filesystem::path copy = dir / script;
  std::filesystem::copy_file(TestData(std::string("arrange/") + script), copy,
                             std::filesystem::copy_options::overwrite_existing);
  cDialogScript dialogs;
  dialogs.Start(cDialogScript::IN_ORDER, false);
  dialogs.Add("DLG_Reeng", [&](HWND d) {
    Type(d, IDC_REENG_FILE_NAME, copy.string());
    ClickOn(d, IDOK);
  });
  gShell.modified = 0;  // no question about the model before
  ASSERT_TRUE(TestChooseMenuItem(gShell.mainWindow, CMD_REENGINEERING));
  PumpMessages();
  dialogs.Stop();
}

// Reverse-engineered through the program's dialog, real schemas come out arranged as the canvas
// draws them: every box and node drawn, no two objects overlapping (the stamp box included), every
// node placed within the positions and on no box.
TEST_F(ArrangeTest, ImportedSchemasAreArrangedAsDrawn) {
  struct cCase {
    const char* script;
    int tables, relationships;
  } cases[] = {
      {"mssql-northwind.sql", 13, 13},
      {"mssql-adventureworks.sql", 73, 90},
      {"generated-900-tables.sql", 900, 1362},
  };
  StartProgram();
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.script);
    ImportThroughTheDialog(dir, c.script);
    ASSERT_EQ(gModel.entities.Count(), c.tables);
    ASSERT_EQ(gModel.relationships.Count(), c.relationships);

    cDiagramPanel* panel = DiagramPanel(gShell.canvas);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->count, c.tables + c.relationships + 1);
    ExpectObjectsApart(*panel);
    // The import placed the boxes by sizes estimated from the texts, as kdm reverse does without a
    // window: each no smaller than the box drawn, so what the estimate kept apart stays apart.
    for (const cEntity* e : gModel.entities) {
      const cDiagramObject* box = DiagramFindObject(panel, e->id);
      ASSERT_NE(box, nullptr) << e->tableName;
      const cLayoutSize estimate = EstimateBoxSize(*e);
      EXPECT_GE(estimate.width, box->width) << e->tableName;
      EXPECT_GE(estimate.height, box->height) << e->tableName;
      EXPECT_LE(estimate.width, box->width + 16) << e->tableName << ": far too wide";
    }
    const cDiagramObject* stamp = DiagramFindObject(panel, STAMP_BOX_ID);
    ASSERT_NE(stamp, nullptr);
    EXPECT_GE(EstimateStampSize(gModel.stamp).height, stamp->height);
    for (const cRelationship* r : gModel.relationships) {
      const cDiagramObject* node = DiagramFindObject(panel, r->id);
      ASSERT_NE(node, nullptr) << r->name;
      EXPECT_EQ(node->x, r->x);  // the model keeps the places drawn
      EXPECT_EQ(node->y, r->y);
    }
    // Every place is one the model file keeps: saved and read back, the model is the same.
    const std::vector<std::pair<int, int>> places = ModelPlaces();
    const std::string bytes = BuildModelFile(), saved = (dir / "arranged.ker").string();
    ASSERT_TRUE(WriteModelFile(saved)) << ModelFileError();
    ResetModel();
    ClearModel();
    ASSERT_TRUE(ReadModelFile(saved, false)) << ModelFileError();
    EXPECT_EQ(ModelPlaces(), places);
    EXPECT_EQ(BuildModelFile(), bytes);
  }
}

// The import's places come from sizes estimated at the default fonts; drawn with larger fonts
// the boxes would overlap, and the program arranges them as drawn.
TEST_F(ArrangeTest, AnImportDrawnWithLargerFontsIsArrangedAsDrawn) {
  StartProgram();
  gShell.attributesFont.lfHeight = -17;
  gShell.titlesFont.lfHeight = -17;
  ImportThroughTheDialog(dir, "mssql-adventureworks.sql");
  const cDiagramPanel* panel = DiagramPanel(gShell.canvas);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->count, gModel.entities.Count() + gModel.relationships.Count() + 1);
  ExpectObjectsApart(*panel);
}

}  // namespace
