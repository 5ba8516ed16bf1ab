// The history of the model's states behind undo and redo: recording a step where a command
// ends, the pieces states share, restoring a state by moving objects or by reading it back, and
// the Model menu's two items.
#include "shell/history.h"

#include <climits>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "diagram/diagram_object.h"
#include "diagram/diagram_panel.h"
#include "diagram/relationship_node.h"
#include "model/model.h"
#include "modelfile/model_file.h"
#include "shell/shell.h"

namespace {

// A piece ends after a line whose hash has these bits clear (about one line in 32), or once it
// reaches PIECE_LIMIT bytes. Cutting by content keeps the cuts where they were when lines are
// put in or taken out elsewhere, so unchanged parts of the file make the same pieces again.
constexpr std::size_t PIECE_MASK = 31;
constexpr std::size_t PIECE_LIMIT = 4096;

using cPiece = std::shared_ptr<const std::string>;

struct cPlacement {
  int16_t id, x, y;
  bool operator==(const cPlacement&) const = default;
};

struct cCounters {
  int nextEntityId, nextAttributeId, nextRelationshipId, nextIndexId;
  bool operator==(const cCounters&) const = default;
};

// One state of the model. Invariant: the pieces joined are BuildModelFile() of the model in
// that state; entities and relationships list the positions in table order.
struct cHistoryState {
  std::vector<cPiece> pieces;
  std::size_t size = 0;
  std::size_t tableBytes = 0;  // what the tables of pieces and positions hold
  cCounters counters{};
  std::vector<cPlacement> entities, relationships;
  int16_t stampX = 0, stampY = 0;
};

// steps[i] leads from states[i] to states[i + 1].
struct cHistoryStep {
  std::string name;
  bool positionsOnly = false;  // the two states differ in positions only
  std::size_t bytes() const { return sizeof *this + name.capacity(); }
};

struct cHistory {
  std::deque<cHistoryState> states;
  std::deque<cHistoryStep> steps;
  int cursor = 0;        // states[cursor] is the model's state
  int saved = -1;        // the state the model file holds, -1 when none of those kept
  std::string current;   // the bytes of states[cursor]
  int depth = 0;         // commands running
  bool restart = false;  // the model was replaced: start again when the command ends
  bool movesPending = false;
  bool flushPosted = false;
  bool restoring = false;
  std::unordered_map<std::size_t, std::weak_ptr<const std::string>> pool;  // by hash
  int recordsSincePrune = 0;
};

// The bytes the live pieces hold, kept by the pieces themselves (outside gHistory, which a
// clearing replaces while its pieces go).
std::size_t gPieceBytes = 0;
cHistory gHistory;  // after gPieceBytes, which its pieces count down as they go

// A piece's text, its string and the shared block holding it.
constexpr std::size_t PIECE_OVERHEAD = sizeof(std::string) + 4 * sizeof(void*);

std::size_t PieceBytes(const std::string& text) {
  return text.capacity() + PIECE_OVERHEAD;
}

std::size_t Hash(std::string_view text) {
  return std::hash<std::string_view>{}(text);
}

cPiece MakePiece(std::string_view text) {
  const std::size_t h = Hash(text);
  auto it = gHistory.pool.find(h);
  if (it != gHistory.pool.end()) {
    if (cPiece p = it->second.lock(); p && *p == text) return p;
  }
  auto* kept = new std::string(text);
  gPieceBytes += PieceBytes(*kept);
  cPiece p(kept, [](const std::string* piece) {
    gPieceBytes -= PieceBytes(*piece);
    delete piece;
  });
  gHistory.pool[h] = p;
  return p;
}

void PrunePool() {
  if (++gHistory.recordsSincePrune < 16) return;
  gHistory.recordsSincePrune = 0;
  std::erase_if(gHistory.pool, [](const auto& entry) { return entry.second.expired(); });
}

cCounters ModelCounters() {
  return {gModel.nextEntityId, gModel.nextAttributeId, gModel.nextRelationshipId,
          gModel.nextIndexId};
}

cHistoryState MakeState(const std::string& bytes) {
  cHistoryState s;
  s.size = bytes.size();
  std::size_t start = 0, at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    end = end == std::string::npos ? bytes.size() : end + 1;
    const std::string_view line(bytes.data() + at, end - at);
    at = end;
    if ((Hash(line) & PIECE_MASK) == 0 || end - start >= PIECE_LIMIT || end == bytes.size()) {
      s.pieces.push_back(MakePiece(std::string_view(bytes.data() + start, end - start)));
      start = end;
    }
  }
  s.pieces.shrink_to_fit();
  s.counters = ModelCounters();
  s.entities.reserve(static_cast<std::size_t>(gModel.entities.Count()));
  for (const cEntity* e : gModel.entities) s.entities.push_back({e->id, e->x, e->y});
  s.relationships.reserve(static_cast<std::size_t>(gModel.relationships.Count()));
  for (const cRelationship* r : gModel.relationships)
    s.relationships.push_back({r->id, r->x, r->y});
  s.stampX = gModel.stamp.x;
  s.stampY = gModel.stamp.y;
  s.tableBytes = sizeof s + s.pieces.capacity() * sizeof(cPiece) +
                 (s.entities.capacity() + s.relationships.capacity()) * sizeof(cPlacement);
  return s;
}

std::string Join(const cHistoryState& s) {
  std::string bytes;
  bytes.reserve(s.size);
  for (const cPiece& p : s.pieces) bytes += *p;
  return bytes;
}

bool SameIds(const std::vector<cPlacement>& a, const std::vector<cPlacement>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].id != b[i].id) return false;
  return true;
}

// Puts the state's positions into the model (ids in the same table order).
void SetModelPositions(const cHistoryState& s) {
  for (std::size_t i = 0; i < s.entities.size(); ++i)
    gModel.entities.At(static_cast<int>(i))->SetPosition(s.entities[i].x, s.entities[i].y);
  for (std::size_t i = 0; i < s.relationships.size(); ++i)
    gModel.relationships.At(static_cast<int>(i))
        ->SetPosition(s.relationships[i].x, s.relationships[i].y);
  gModel.stamp.SetPosition(s.stampX, s.stampY);
}

// Whether the live model (in state `next`) differs from `previous`, whose bytes are
// gHistory.current, in positions only: with the previous positions put back, the model file is
// the previous one.
bool DiffersInPositionsOnly(const cHistoryState& previous, const cHistoryState& next) {
  if (!(previous.counters == next.counters) || !SameIds(previous.entities, next.entities) ||
      !SameIds(previous.relationships, next.relationships))
    return false;
  if (previous.entities == next.entities && previous.relationships == next.relationships &&
      previous.stampX == next.stampX && previous.stampY == next.stampY)
    return false;
  SetModelPositions(previous);
  const bool same = BuildModelFile() == gHistory.current;
  SetModelPositions(next);
  return same;
}

const cEntity* EntityOf(int id) {
  return id >= INT16_MIN && id <= INT16_MAX ? FindEntity(static_cast<int16_t>(id)) : nullptr;
}

std::string RelationshipText(const cRelationship* r) {
  const cEntity* parent = FindEntity(r->parentEntityId);
  const cEntity* child = FindEntity(r->childEntityId);
  return "relationship " + (parent ? parent->tableName : std::string("?")) + " - " +
         (child ? child->tableName : std::string("?"));
}

// "move of CUSTOMER", "move of 3 entities", "move of relationship CUSTOMER - ORDERS", "move of
// the stamp": the boxes moved count, the nodes they carried along do not.
std::string MoveName(const cHistoryState& previous, const cHistoryState& next) {
  int entities = 0, relationships = 0, lastEntity = 0, lastRelationship = 0;
  for (std::size_t i = 0; i < next.entities.size(); ++i)
    if (!(next.entities[i] == previous.entities[i])) {
      ++entities;
      lastEntity = next.entities[i].id;
    }
  for (std::size_t i = 0; i < next.relationships.size(); ++i)
    if (!(next.relationships[i] == previous.relationships[i])) {
      ++relationships;
      lastRelationship = next.relationships[i].id;
    }
  const bool stamp = previous.stampX != next.stampX || previous.stampY != next.stampY;
  if (entities == 1 && !stamp) return "move of " + EntityOf(lastEntity)->tableName;
  if (entities > 1 && !stamp) return "move of " + FormatInt(entities) + " entities";
  if (entities == 0 && relationships == 1 && !stamp)
    return "move of " + RelationshipText(FindRelationship(static_cast<int16_t>(lastRelationship)));
  if (entities == 0 && relationships == 0 && stamp) return "move of the stamp";
  return "move of " + FormatInt(entities + relationships + (stamp ? 1 : 0)) + " objects";
}

// "&" would mark a mnemonic in the menu: shown doubled.
std::string MenuText(const char* verb, const std::string& name) {
  std::string text = verb;
  if (name.empty()) return text;
  text += ' ';
  for (char c : name) text += c == '&' ? std::string("&&") : std::string(1, c);
  return text;
}

void UpdateHistoryMenu() {
  HMENU menu = gShell.mainMenu;
  if (!menu) return;
  const std::string undo = UndoStepName(), redo = RedoStepName();
  ModifyMenu(menu, CMD_UNDO, MF_BYCOMMAND | MF_STRING, CMD_UNDO, MenuText("&Undo", undo).c_str());
  ModifyMenu(menu, CMD_REDO, MF_BYCOMMAND | MF_STRING, CMD_REDO, MenuText("&Redo", redo).c_str());
  EnableMenuItem(menu, CMD_UNDO, MF_BYCOMMAND | (UndoStepCount() ? MF_ENABLED : MF_GRAYED));
  EnableMenuItem(menu, CMD_REDO, MF_BYCOMMAND | (RedoStepCount() ? MF_ENABLED : MF_GRAYED));
}

// The model as it stands becomes the only state.
void StartHistory() {
  cHistory& h = gHistory;
  h.restart = false;
  h.movesPending = false;
  h.steps.clear();
  h.states.clear();
  h.current = BuildModelFile();
  h.states.push_back(MakeState(h.current));
  h.cursor = 0;
  h.saved = gShell.modified ? -1 : 0;
  h.pool.clear();  // every live piece is held by the one state
  for (const cPiece& p : h.states[0].pieces) h.pool[Hash(*p)] = p;
  UpdateHistoryMenu();
}

// Where a command ends: a step when the model file's bytes changed. `name` empty: named from
// what changed.
void RecordStep(const std::function<std::string()>& name, bool saves = false) {
  cHistory& h = gHistory;
  if (h.restart || h.states.empty()) {
    StartHistory();
    return;
  }
  std::string bytes = BuildModelFile();
  if (bytes == h.current) {
    // Ids a refused creation took are the state's own: nothing to undo.
    h.states[static_cast<std::size_t>(h.cursor)].counters = ModelCounters();
    if (!gShell.modified && h.saved != h.cursor) {
      h.saved = h.cursor;  // saved within the minute of the stamp's last time
      UpdateHistoryMenu();
    }
    return;
  }
  cHistoryState next = MakeState(bytes);
  if (!gShell.modified || saves) {
    // Saved: the state with the stamp's new time stands in for the current one.
    const auto at = static_cast<std::size_t>(h.cursor);
    h.states[at] = std::move(next);
    if (h.cursor > 0) h.steps[at - 1].positionsOnly = false;
    if (at < h.steps.size()) h.steps[at].positionsOnly = false;
    if (!gShell.modified) h.saved = h.cursor;
    h.current = std::move(bytes);
    UpdateHistoryMenu();
    return;
  }
  // A new step ends the steps that were undone.
  h.states.resize(static_cast<std::size_t>(h.cursor) + 1);
  h.steps.resize(static_cast<std::size_t>(h.cursor));
  if (h.saved > h.cursor) h.saved = -1;
  const cHistoryState& previous = h.states.back();
  cHistoryStep step;
  step.positionsOnly = DiffersInPositionsOnly(previous, next);
  step.name = name ? name() : std::string();
  if (step.name.empty()) step.name = step.positionsOnly ? MoveName(previous, next) : "change";
  h.steps.push_back(std::move(step));
  h.states.push_back(std::move(next));
  h.current = std::move(bytes);
  ++h.cursor;
  while (static_cast<int>(h.steps.size()) > HISTORY_STEPS &&
         HistoryMemoryBytes() > HISTORY_MEMORY) {
    h.states.pop_front();
    h.steps.pop_front();
    --h.cursor;
    h.saved = h.saved > 0 ? h.saved - 1 : -1;
  }
  PrunePool();
  UpdateHistoryMenu();
}

// What an entity's box shows follows from these alone: the view, the level and the fonts are
// no part of a step.
std::string BoxSignature(const cEntity& e) {
  std::string s = e.logicalName + '\x1f' + e.tableName + '\x1f' + e.description;
  for (const cColumn& c : e.columns) {
    s += '\x1e';
    s += FormatInt(c.flags);
    for (const char* text : {c.LogicalName(), c.PhysicalName(), c.TypeText()}) {
      s += '\x1f';
      if (text) s += text;
    }
  }
  return s;
}

// Puts the objects at their new logical positions and routes their lines again.
void MoveObjects(const std::vector<std::pair<cDiagramObject*, cPlacement>>& moves) {
  if (moves.empty()) return;
  SendMessage(gShell.canvas, DGM_REDRAWLINES, 2, 0);
  for (const auto& [o, to] : moves) {
    o->x = to.x;
    o->y = to.y;
    UpdateCentre(o);
  }
  for (const auto& [o, to] : moves) RouteLinks(o);
  for (const auto& [o, to] : moves) MoveObjectWithOffsets(o, o->panel->offsetX, o->panel->offsetY);
}

// Moves boxes and nodes to the state's positions, and the model with them.
void RestorePositions(const cHistoryState& s) {
  std::vector<std::pair<cDiagramObject*, cPlacement>> moves;
  cDiagramPanel* panel = DiagramPanel(gShell.canvas);
  auto place = [&](const cPlacement& p) {
    cDiagramObject* o = panel ? DiagramFindObject(panel, p.id) : nullptr;
    if (o && (o->x != p.x || o->y != p.y)) moves.emplace_back(o, p);
  };
  for (const cPlacement& p : s.entities) place(p);
  for (const cPlacement& p : s.relationships) place(p);
  place({STAMP_BOX_ID, s.stampX, s.stampY});
  SetModelPositions(s);
  MoveObjects(moves);
  if (!moves.empty()) SendMessage(gShell.canvas, DGM_REDRAWLINES, 1, 0);
}

// Reads the state into the emptied model and brings the diagram in line with it: boxes and
// nodes of records that went are removed, those of new records added, boxes whose text changed
// filled again, and objects that moved moved. Building every box anew would cost a second on a
// full model. The view, the level and the scroll position stay.
void RestoreModel(const cHistoryState& s, const std::string& bytes) {
  HWND canvas = gShell.canvas;
  std::unordered_map<int16_t, std::string> boxes;  // the boxes' signatures by entity id
  for (const cEntity* e : gModel.entities) boxes.emplace(e->id, BoxSignature(*e));
  std::unordered_map<int16_t, std::pair<int16_t, int16_t>> nodes;  // parent and child by id
  for (const cRelationship* r : gModel.relationships)
    nodes.emplace(r->id, std::make_pair(r->parentEntityId, r->childEntityId));

  ClearModel();
  static cModelFileReader reader;  // its buffer and id counts serve every restore
  if (!ReadModelBytes(reader, bytes.data(), bytes.size(), false))
    ShowStatusMessage("Undo could not read the model back: " + reader.error);
  gModel.nextEntityId = s.counters.nextEntityId;
  gModel.nextAttributeId = s.counters.nextAttributeId;
  gModel.nextRelationshipId = s.counters.nextRelationshipId;
  gModel.nextIndexId = s.counters.nextIndexId;

  // A node stays while its relationship joins the same two boxes.
  for (const auto& [id, ends] : nodes) {
    const cRelationship* r = FindRelationship(id);
    if (!r || r->parentEntityId != ends.first || r->childEntityId != ends.second) {
      DiagramRemoveObject(canvas, id);
      nodes[id] = {0, 0};
    }
  }
  for (const auto& [id, signature] : boxes)
    if (!FindEntity(id)) DiagramRemoveObject(canvas, id);

  cDiagramPanel* panel = DiagramPanel(canvas);
  std::vector<std::pair<cDiagramObject*, cPlacement>> moves;
  auto moveTo = [&](int16_t id, int16_t x, int16_t y) {
    cDiagramObject* o = panel ? DiagramFindObject(panel, id) : nullptr;
    if (o && (o->x != x || o->y != y)) moves.emplace_back(o, cPlacement{id, x, y});
  };
  for (int i = 0; i < gModel.entities.Count(); ++i) {
    const cEntity* e = gModel.entities.At(i);
    const auto old = boxes.find(e->id);
    if (old == boxes.end()) {
      BuildEntityBox(i, canvas, FILL_BUILD);
      continue;
    }
    if (old->second != BoxSignature(*e)) BuildEntityBox(i, canvas, FILL_REFRESH);
    moveTo(e->id, e->x, e->y);
  }
  for (int i = 0; i < gModel.relationships.Count(); ++i) {
    const cRelationship* r = gModel.relationships.At(i);
    const auto old = nodes.find(r->id);
    if (old == nodes.end() || old->second.first == 0)
      AddRelationshipLine(i, canvas, FILL_BUILD);
    else
      moveTo(r->id, r->x, r->y);
  }
  BuildStampBox(canvas, FILL_REFRESH);
  moveTo(STAMP_BOX_ID, gModel.stamp.x, gModel.stamp.y);
  MoveObjects(moves);
  SendMessage(canvas, DGM_REDRAWLINES, 1, 0);
}

// One step back (direction -1) or forward (+1).
bool GoTo(int direction) {
  cHistory& h = gHistory;
  if (h.depth > 0 || h.restoring || DiagramDragState() == DRAG_MOVING) return false;
  // A change that reached the model outside every command (none should) becomes a step of its
  // own, so that what is undone is exactly one recorded step.
  h.movesPending = false;
  RecordStep(nullptr);
  const int target = h.cursor + direction;
  if (target < 0 || target >= static_cast<int>(h.states.size()) || target == h.cursor) return false;
  const cHistoryState& s = h.states[static_cast<std::size_t>(target)];
  const cHistoryStep& step = h.steps[static_cast<std::size_t>(std::min(target, h.cursor))];
  const bool positionsOnly = step.positionsOnly;
  const std::string said = (direction < 0 ? "Undone: " : "Redone: ") + step.name;
  gShell.drawState = DRAW_IDLE;  // the entities it was started on may go
  h.restoring = true;
  std::string bytes = Join(s);
  if (positionsOnly)
    RestorePositions(s);
  else
    RestoreModel(s, bytes);
  h.restoring = false;
  h.current = std::move(bytes);
  h.cursor = target;
  SetModified(gShell.mainWindow, h.cursor == h.saved ? 0 : 1, 0);
  UpdateHistoryMenu();
  ShowStatusMessage(said);
  return true;
}

}  // namespace

cHistoryCommand::cHistoryCommand(std::function<std::string()> name, bool saves)
    : name_(std::move(name)), saves_(saves), outermost_(gHistory.depth == 0) {
  ++gHistory.depth;
  if (!outermost_) return;
  // What came before this command is not part of it.
  if (gHistory.restart) {
    StartHistory();
  } else if (gHistory.movesPending) {
    gHistory.movesPending = false;
    RecordStep(nullptr);
  }
}

cHistoryCommand::~cHistoryCommand() {
  --gHistory.depth;
  if (outermost_ && IsWindow(gShell.mainWindow)) RecordStep(name_, saves_);
}

void HistoryRestart() {
  gHistory.restart = true;
}

void HistoryClear() {
  // The window may go inside a command ("Exit"), which still ends as one.
  const int depth = gHistory.depth;
  gHistory = cHistory{};
  gHistory.depth = depth;
}

void HistoryNoteMove(HWND mainWindow) {
  cHistory& h = gHistory;
  if (h.depth > 0 || h.restoring) return;
  h.movesPending = true;
  if (!h.flushPosted) h.flushPosted = PostMessage(mainWindow, SHM_RECORDHISTORY, 0, 0);
}

void HistoryRecordMoves() {
  cHistory& h = gHistory;
  h.flushPosted = false;
  // The nodes a Ctrl-drag carries along report on every step; the box reports at the end.
  if (!h.movesPending || h.depth > 0 || DiagramDragState() == DRAG_MOVING) return;
  h.movesPending = false;
  RecordStep(nullptr);
}

bool UndoStep() {
  return GoTo(-1);
}

bool RedoStep() {
  return GoTo(+1);
}

std::string UndoStepName() {
  const cHistory& h = gHistory;
  return h.cursor > 0 ? h.steps[static_cast<std::size_t>(h.cursor - 1)].name : std::string();
}

std::string RedoStepName() {
  const cHistory& h = gHistory;
  return h.cursor < static_cast<int>(h.steps.size())
             ? h.steps[static_cast<std::size_t>(h.cursor)].name
             : std::string();
}

int UndoStepCount() {
  return gHistory.cursor;
}

int RedoStepCount() {
  return static_cast<int>(gHistory.steps.size()) - gHistory.cursor;
}

std::size_t HistoryMemoryBytes() {
  const cHistory& h = gHistory;
  std::size_t bytes =
      gPieceBytes + h.current.capacity() +
      h.pool.size() *
          (sizeof(std::size_t) + sizeof(std::weak_ptr<const std::string>) + 2 * sizeof(void*));
  for (const cHistoryState& s : h.states) bytes += s.tableBytes;
  for (const cHistoryStep& step : h.steps) bytes += step.bytes();
  return bytes;
}

// ---- step names ----------------------------------------------------------------------------

namespace {

std::string EntityName(int id) {
  const cEntity* e = EntityOf(id);
  return e ? e->tableName : std::string();
}

std::string RelationshipName(int id) {
  const cRelationship* r =
      id >= INT16_MIN && id <= INT16_MAX ? FindRelationship(static_cast<int16_t>(id)) : nullptr;
  return r ? RelationshipText(r) : std::string("relationship");
}

// "delete of ORDERS", or of as many entities as went when a command takes more than one.
std::function<std::string()> DeleteName(int id) {
  const std::string one = EntityName(id);
  const int before = gModel.entities.Count();
  return [one, before] {
    const int gone = before - gModel.entities.Count();
    if (gone > 1 || one.empty()) return "delete of " + FormatInt(gone) + " entities";
    return "delete of " + one;
  };
}

std::function<std::string()> Fixed(std::string name) {
  return [name = std::move(name)] { return name; };
}

}  // namespace

std::function<std::string()> CommandStepName(UINT command) {
  switch (command) {
    case CMD_NEW_ENTITY:
      return Fixed("new entity ENT_" + FormatInt(gModel.nextEntityId));
    case CMD_EDIT_ENTITY:
      return Fixed("edit of " + EntityName(gShell.currentObject));
    case CMD_EDIT_SELECTED:
      return Fixed("edit of " + EntityName(gShell.selectedEntity));
    case CMD_DELETE_ENTITY:
      return DeleteName(gShell.currentObject);
    case CMD_DELETE_SELECTED:
      return DeleteName(gShell.selectedEntity);
    case CMD_ENTITY_INDEXES:
      return Fixed("indexes of " + EntityName(gShell.currentObject));
    case CMD_EDIT_RELATIONSHIP:
      return Fixed("edit of " + RelationshipName(gShell.currentObject));
    case CMD_DELETE_RELATIONSHIP:
      return Fixed("delete of " + RelationshipName(gShell.currentObject));
    case CMD_EDIT_STAMP:
      return Fixed("edit of the stamp");
    case CMD_CHOOSE_SERVER:
      return Fixed("choice of DB server");
    case CMD_CONVERT_SERVER:
      return [] { return std::string("conversion to ") + ServerName(gModel.stamp.server); };
    case CMD_REPOSITORY:
      return Fixed("edit of the attribute repository");
    case CMD_IMPORT_REPOSITORY:
      return Fixed("import of the attribute repository");
    case CMD_ADDIN_TEXT:
      return Fixed("edit of the add-in texts");
    case CMD_ARRANGE_DIAGRAM:
      return Fixed("arrangement of the diagram");
    default:
      // Named from what changed: a move, or a change.
      return nullptr;
  }
}

std::function<std::string()> DrawingStepName() {
  return Fixed("new relationship REL_" + FormatInt(gModel.nextRelationshipId));
}
