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
