// Undo and redo: the history of the model's states, one step for each user command that
// changed the model.
//
// A state is what the model file holds (every record, the stamp, the add-in texts and every
// position on the diagram) together with the id counters the file does not keep. Its bytes are
// kept in pieces cut at line ends where the content of a line says so, and pieces that two
// states share are kept once, so a step costs about what it changed, not a copy of the model.
//
// Steps are recorded where user commands end, whatever the command is: after each outermost
// command of the main window, after a click that ends drawing a relationship, and after the
// positions the diagram reports when a drag ends (every report of one drag, the nodes a
// Ctrl-drag carries along too, makes one step). A command that leaves the model file's bytes as
// they were is no step. Saving is no step either: the state it leaves (with the stamp's new
// modification time) takes the place of the current one and becomes the saved state. A new
// message of the main window that changes the model is handled inside a cHistoryCommand, as
// WM_COMMAND is; a change made outside every command becomes a step "change" of its own when
// undo is next asked for, so nothing is ever undone together with it.
//
// A step that changed positions only is undone and redone by moving the boxes and nodes; any
// other by reading the state's bytes into the emptied model and building the diagram anew. Either
// way the model file's bytes afterwards are those of the state.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/platform.h"

// Posted to the main window after a position report; records the moves once the drag is over.
constexpr UINT SHM_RECORDHISTORY = 0x4070;
// The last HISTORY_STEPS steps are always kept; older ones as long as the history holds less
// than HISTORY_MEMORY bytes, so that a small model keeps its whole session.
constexpr int HISTORY_STEPS = 100;
constexpr std::size_t HISTORY_MEMORY = std::size_t{64} << 20;

// One user command of the main window, from its start to its end. Commands and reports that
// arrive while it runs are part of it. At its end, when the model file's bytes changed, a step
// named by `name` (called then: "move of CUSTOMER", "delete of ORDERS") is recorded; an empty
// name has the step named from what changed. A command that saves the model (`saves`) makes no
// step: what it changed (the stamp's time) stays with the current state.
class cHistoryCommand {
 public:
  explicit cHistoryCommand(std::function<std::string()> name, bool saves = false);
  ~cHistoryCommand();
  cHistoryCommand(const cHistoryCommand&) = delete;
  cHistoryCommand& operator=(const cHistoryCommand&) = delete;

 private:
  std::function<std::string()> name_;
  bool saves_;
  bool outermost_;
};

// The name of the step a main-window command makes, read before the command runs.
std::function<std::string()> CommandStepName(UINT command);
// The name of the step a click makes while a relationship is being drawn.
std::function<std::string()> DrawingStepName();

// The model was replaced (opened, new, reverse engineered, a star schema): the history starts
// again from the model as it stands when the command ends, with no step to undo.
void HistoryRestart();
// Forgets every step and piece (the main window is going).
void HistoryClear();
// The diagram reported a position (DGM_OBJECTMOVED) outside a command.
void HistoryNoteMove(HWND mainWindow);
// SHM_RECORDHISTORY: records the moves reported since the last step, unless a drag goes on.
void HistoryRecordMoves();

// Undoes or redoes one step: the model, the diagram, the modified mark (clear exactly in the
// saved state) and the menu items follow. False when there is no step, or while a drag goes on.
bool UndoStep();
bool RedoStep();

// What the Model menu shows: "move of CUSTOMER"; empty when there is no step.
std::string UndoStepName();
std::string RedoStepName();
int UndoStepCount();
int RedoStepCount();
// The memory the history holds: the pieces of all states once each, the states' tables of
// pieces and positions, and the current state's bytes.
std::size_t HistoryMemoryBytes();
