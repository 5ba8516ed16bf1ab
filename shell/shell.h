// The application shell: the main window "ClassKORDM" with its menu, the four diagram menus, the
// command dispatch, the relationship-drawing state machine, the answers to the diagram's
// notifications, the file dialogs, the title, the fonts and colour sets, and the filling of the
// diagram from the model by view and level.
//
// All state lives for the whole run in the globals below, one of each, touched only from the
// thread of the message loop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "diagram/diagram.h"
#include "dialogs/dialog_context.h"
#include "platform/platform.h"
#include "resources/command_ids.h"
#include "resources/resources.h"

constexpr const char* MAIN_CLASS_NAME = "ClassKORDM";
constexpr int16_t STAMP_BOX_ID = 32222;

enum cDrawState { DRAW_IDLE, DRAW_WAIT_PARENT, DRAW_WAIT_CHILD, DRAW_WAIT_SELFJOIN };
enum cFillMode { FILL_BUILD, FILL_REFRESH };

struct cShell {
  std::string applicationDir;  // the current directory at start, ending in "/"
  std::string startupFile;     // the command line when 5 characters or longer
  std::string currentFile;     // empty for an untitled model
  std::string chosenFile;      // the last path chosen in a file dialog
  int16_t modified = 0;
  HWND mainWindow = nullptr;
  HMENU mainMenu = nullptr;
  HWND canvas = nullptr;
  cPopupMenu canvasMenu, entityMenu, relationshipMenu, stampMenu;
  UINT view = CMD_PHYSICAL_VIEW;
  UINT level = CMD_ATTRIBUTE_LEVEL;
  cDrawState drawState = DRAW_IDLE;
  int32_t drawIdentifying = 0;
  int16_t firstEntityId = 0;
  int16_t newEntityX = 0, newEntityY = 0;  // last right click on the empty canvas
  int currentObject = 0;                   // last right-clicked box or node
  int selectedEntity = 0;                  // the box last pressed or found (Delete, Enter, F2)
  std::string statusMessage;               // the status bar's last message
  bool recentSeparator = false;            // the recent files' separator is in the Model menu
  LOGFONT attributesFont{};
  LOGFONT titlesFont{};
  COLORREF titlesColour = 0;
};

extern cShell gShell;

// ---- start-up and the main window ---------------------------------------------------------

// Steps of the start-up entry up to the message loop: application directory, class, start-up
// file, the main window shown maximised. Returns the main window, or none when the class could
// not be registered or the window not made.
HWND StartMainWindow(const std::string& commandLine);
// The start-up entry: StartMainWindow and the message loop; the loop's exit code, 0 on failure.
int RunKordm(const std::string& commandLine);
LRESULT MainWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// 1 on success, 0 when the entity limit is reached or the entity could not be made.
int CreateEntityAt(HWND owner, HWND canvas, int x, int y);
// Asks first; returns 1 whatever the answer.
int DeleteEntityConfirmed(int entityId, HWND owner, HWND canvas);
// 1 when the caller may go on (saved, or changes may be dropped), 0 when cancelled or the save
// failed.
int ConfirmSaveChanges(HWND owner);

// ---- file dialogs, title, fonts, colours ---------------------------------------------------

constexpr int FILE_SAVE_MODEL = 1;
constexpr int FILE_OPEN_MODEL = 2;
constexpr int FILE_SAVE_SCRIPT = 3;
constexpr int FILE_SAVE_REPORT = 4;
constexpr int FILE_OPEN_SCRIPT = 5;
constexpr int FILE_SAVE_DOC = 6;
constexpr int FILE_EXPORT_PICTURE = 7;

// 1 and the path in `result` (at least SHELL_PATH_LIMIT bytes); 0 when cancelled or for an
// unknown kind.
int ChooseFile(HWND owner, int kind, char* result);
void UpdateTitle(HWND mainWindow);
void SetModified(HWND mainWindow, int modified, int forceTitle);
void InitFonts();
// 1 when confirmed. `titlesColour` none: the colour choice is dropped.
int ChooseFontFor(HWND owner, LOGFONT* font, COLORREF* titlesColour);
void ApplyColours(HMENU mainMenu, HWND canvas, int refresh);

// ---- diagram content -----------------------------------------------------------------------

void RefreshDiagram(HWND canvas, cFillMode mode);
int BuildEntityBox(int position, HWND canvas, cFillMode mode);
int BuildStampBox(HWND canvas, cFillMode mode);
void AddRelationshipLine(int position, HWND canvas, cFillMode mode);
void CheckViewMenu();
void ClearModelAndDiagram(HWND canvas);

// ---- status bar, recent files, finding, pictures ------------------------------------------

// "12 tables, 40 attributes, 3 relationships, 5 indexes".
std::string ModelCountsText();
// Brings the status bar in line with the drawing state, the model and the view.
void UpdateStatus();
// The message in the status bar's first part until the next one (or while drawing, after it).
void ShowStatusMessage(const std::string& text);

// The recent model files, newest first, as kept in the profile.
std::vector<std::string> RecentFiles();
// The Model menu's list of them, made again from the profile.
void ListRecentFiles();
// Puts the file first in the list (opened or saved), or takes it out.
void NoteRecentFile(const std::string& path);
void ForgetRecentFile(const std::string& path);

// "Find entity...": 1 when an entity was chosen; it is then in view and selected.
int RunFindEntity(HWND owner);
// Scrolls the canvas so that the entity's box is in view, and selects it.
void ShowEntity(int entityId);
// "Export diagram..." and "Print...".
void ExportDiagram(HWND owner);
void PrintDiagram(HWND owner);
