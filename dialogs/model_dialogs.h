// The modal dialogs of indexes, relationships, the stamp, the server, statistics, the add-in
// texts, About, reverse engineering and the star schema. Each runs its template from the
// program's module, owned by `owner`, and returns what its dialog ends with: 1 for the confirming
// button, 0 for Cancel or Escape (-1 when the template is missing).
#pragma once

#include <string>

#include "platform/platform.h"

struct cStamp;
struct cAddInText;
struct cSchema;
struct cLiveSource;
struct cDeployReport;

// The index list of the table whose id the edit context holds.
LRESULT RunIndexList(HWND owner);
// The index editor of the edit context's table and index (index id 0: a new index).
LRESULT RunIndexEditor(HWND owner);
// The detail of the relationship whose id the edit context holds.
LRESULT RunRelationshipDetail(HWND owner);
LRESULT RunStampDialog(HWND owner, cStamp& stamp);
LRESULT RunServerDialog(HWND owner, cStamp& stamp);
// The model converted to another server; 1 when it was converted (to any
// server, also its own), 0 when closed without converting.
LRESULT RunConvertDialog(HWND owner);
LRESULT RunStatisticsDialog(HWND owner);
LRESULT RunAddInDialog(HWND owner, cAddInText& texts);
LRESULT RunAboutDialog(HWND owner);
// The chooser "Browse..." opens: 1 and the path in `result` (at least SHELL_PATH_LIMIT bytes), 0
// when cancelled.
using cChooseScript = int (*)(HWND owner, char* result);
// Reverse engineering of the script last chosen with "Browse..." into the emptied model.
// "Browse..." asks `chooseScript` (the opener's file dialog); without one it chooses nothing.
LRESULT RunReengDialog(HWND owner, cChooseScript chooseScript);
// "Deploy to database...": the model's script run on a data source; 1 when it was deployed.
LRESULT RunDeployDialog(HWND owner);
// A script run on a database that failed, as the user is told (model text): the statement the
// server refused with its message and whether anything stayed changed, or why the database
// could not be reached.
std::string DeployFailureText(const cDeployReport& report, const std::string& error);
// "N statements run on SOURCE[ in one transaction]".
std::string DeployDoneText(const cLiveSource& source, const cDeployReport& report);
// The path "Browse..." chose last in this run (empty until then).
std::string& ReengScriptPath();
// The star-schema dialog; "Ok" generates the schema into the emptied model.
LRESULT RunMultidimDialog(HWND owner);

// The current model (newSchema, described from gModel) compared with another model file
// (oldSchema, described from `otherName`): the differences and the script between them.
// "Save script..." asks `chooseScript` for the file. Returns 0 (the model is not changed).
// With `database` the other side is that live database: "Apply" runs the script on it (through
// the deploy path, in one transaction where the server allows) and shows what the server refused.
LRESULT RunCompareDialog(HWND owner, const cSchema& oldSchema, const cSchema& newSchema,
                         const std::string& otherName, cChooseScript chooseScript,
                         const cLiveSource* database = nullptr);
// Reads the database `source` and describes it into `schema`, leaving the open model as it was;
// false with the driver's diagnostic in `error`.
using cReadDatabase = bool (*)(const cLiveSource& source, cSchema& schema, std::string& error);
// "Compare with database...": the source, user, password and schema (DLG_PorovnaniDB). "Compare"
// reads the database through `read`; a failure is shown and the dialog stays open. 1 with
// `source` and `schema` filled when it was read, 0 when cancelled.
LRESULT RunCompareSourceDialog(HWND owner, cReadDatabase read, cLiveSource& source,
                               cSchema& schema);
// The difference list of two models that are equal.
inline constexpr const char* MSG_MODELS_EQUAL = "The models are equal.";

// The loss list of a conversion that lost nothing.
inline constexpr const char* MSG_CONVERSION_LOST_NOTHING = "Nothing is lost.";
// "Find entity...": the chosen entity's id, 0 when cancelled.
LRESULT RunFindEntityDialog(HWND owner);

// Messages of the dialogs' refusals.
inline constexpr const char* MSG_INCORRECT_INDEX_NAME =
    "Incorrect name of index\n\n- name can contain only characters A-Z, 0-9 and _";
inline constexpr const char* MSG_DUPLICATE_INDEX_NAME =
    "Duplicate name of index\n\n- index with the same name exists.";
inline constexpr const char* MSG_INCORRECT_RELATIONSHIP_NAME =
    "Incorrect name of relationship\n\n- name can contain only characters A-Z, 0-9 and _";
inline constexpr const char* MSG_NO_SCRIPT_CHOSEN =
    "No SQL script was chosen.\n\nChoose the script with \"Browse...\".";
inline constexpr const char* MSG_SCRIPT_UNREADABLE = "The SQL script cannot be read:\n\n%s";
inline constexpr const char* MSG_NO_SOURCE_CHOSEN =
    "No data source was chosen.\n\nChoose a data source or type a connection string.";
// Followed by the driver's diagnostic ("SQLSTATE: text").
inline constexpr const char* MSG_DATABASE_UNREADABLE = "The database cannot be read:\n\n";
inline constexpr const char* MSG_DATABASE_UNREACHABLE = "The database cannot be reached:\n\n";
inline constexpr const char* MSG_STATEMENT_REFUSED = "The server refused the statement\n\n";
