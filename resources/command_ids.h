// The command numbers of the main menu "M_KORDM" and of the four diagram menus the shell builds:
// the menu template carries them, the main window dispatches on them.
#pragma once

#include "platform/platform.h"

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
  CMD_CONVERT_SERVER = 509,
  CMD_REPOSITORY = 520,
  CMD_IMPORT_REPOSITORY = 521,
  CMD_BROWSE_TABLES = 522,
  CMD_BROWSE_INDEXES = 523,
  CMD_MODEL_STATISTICS = 524,
  CMD_SAVE_SQL = 540,
  CMD_ADDIN_TEXT = 541,
  CMD_SAVE_HTML = 542,
  CMD_SAVE_DOC = 543,
  CMD_FONT_ATTRIBUTES = 560,
  CMD_FONT_TITLES = 561,
  CMD_BASIC_COLOURS = 570,
  CMD_TRUE_COLOURS = 571,
  CMD_ABOUT = 591,
  CMD_EXIT = 592,
  // Added to the menus above: keys on the selected entity, finding an entity, the picture of
  // the diagram, and the recent model files (the first of eight).
  CMD_EDIT_SELECTED = 445,
  CMD_DELETE_SELECTED = 446,
  CMD_EXPORT_DIAGRAM = 515,
  CMD_FIND_ENTITY = 528,
  CMD_RECENT_FILE = 600,
  // Laying the diagram out in layers (Graphviz).
  CMD_ARRANGE_DIAGRAM = 516,
  // Undo and redo of the model's changes, one user command at a time.
  CMD_UNDO = 700,
  CMD_REDO = 701,
  // Running the model's script on a live database (ODBC).
  CMD_DEPLOY_DATABASE = 730,
  // The View menu: the selection and the zoom of the diagram.
  CMD_SELECT_ALL = 710,
  CMD_ZOOM_IN = 711,
  CMD_ZOOM_OUT = 712,
  CMD_ZOOM_ACTUAL = 713,
  CMD_ZOOM_FIT = 714,
  // Comparing the model with another one (740-749: comparing and synchronizing).
  CMD_COMPARE_MODEL = 740,
  CMD_COMPARE_DATABASE = 741,
};
constexpr int RECENT_FILE_COUNT = 8;
