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
#include "resources/resources.h"

constexpr const char* MAIN_CLASS_NAME = "ClassKORDM";
constexpr int16_t STAMP_BOX_ID = 32222;

// Commands of the main menu and the diagram menus.
enum : UINT {
  CMD_NEW_ENTITY = 401,
  CMD_NEW_RELATIONSHIP_FK = 402,
  CMD_NEW_RELATIONSHIP_PK = 403,
  CMD_NEW_SELF_JOIN = 404,
  CMD_PHYSICAL_VIEW = 420,
  CMD_LOGICAL_VIEW = 421,
  CMD_ENTITY_LEVEL = 423,
  CMD_ATTRIBUTE_LEVEL = 424,
  CMD_DEFINITION_LEVEL = 425,
  CMD_EDIT_ENTITY = 440,
  CMD_DELETE_ENTITY = 441,
  CMD_ENTITY_INDEXES = 442,
  CMD_EDIT_RELATIONSHIP = 460,
  CMD_DELETE_RELATIONSHIP = 461,
  CMD_EDIT_STAMP = 470,
  CMD_CHOOSE_SERVER = 501,
  CMD_NEW_MODEL = 502,
  CMD_OPEN_MODEL = 503,
  CMD_SAVE_MODEL = 504,
  CMD_SAVE_MODEL_AS = 505,
  CMD_NEW_MULTIDIM = 506,
  CMD_REENGINEERING = 507,
  CMD_PRINT = 508,
  CMD_REPOSITORY = 520,
  CMD_IMPORT_REPOSITORY = 521,
  CMD_BROWSE_TABLES = 522,
  CMD_BROWSE_INDEXES = 523,
  CMD_MODEL_STATISTICS = 524,
  CMD_SAVE_SQL = 540,
  CMD_ADDIN_TEXT = 541,
  CMD_SAVE_HTML = 542,
  CMD_FONT_ATTRIBUTES = 560,
  CMD_FONT_TITLES = 561,
  CMD_BASIC_COLOURS = 570,
  CMD_TRUE_COLOURS = 571,
  CMD_ABOUT = 591,
  CMD_EXIT = 592,
};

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
