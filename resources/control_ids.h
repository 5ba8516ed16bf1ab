// The control ids of the dialog templates, one family per dialog. The templates place controls by
// these ids, the dialog procedures address them, and tests drive them. Ids repeat across dialogs
// (each dialog is its own id space); within one dialog they are unique. IDOK, IDCANCEL and -1 for
// unaddressed static texts come from the platform layer.
#pragma once

// "DLG_About"
constexpr int IDC_ABOUT_PRODUCT = 12;
constexpr int IDC_ABOUT_VERSION = 13;

// "DLG_RucniVsuvky": the add-in texts
constexpr int IDC_ADDIN_BEGIN = 160;
constexpr int IDC_ADDIN_END = 161;

// "DLG_NewAtr": the attribute editor
constexpr int IDC_ATR_LOGICAL = 114;
constexpr int IDC_ATR_PHYSICAL = 115;
constexpr int IDC_ATR_TYPE = 116;
constexpr int IDC_ATR_LENGTH = 117;
constexpr int IDC_ATR_DECIMALS = 118;
constexpr int IDC_ATR_OK_NEW = 143;

// "DLG_AtrRep": the attribute repository (the grid is made by the dialog, not the template)
constexpr int IDC_REP_GRID = 8;
constexpr int IDC_REP_NEW = 144;
constexpr int IDC_REP_DERIVE = 145;
constexpr int IDC_REP_EDIT = 147;
constexpr int IDC_REP_DELETE = 142;
constexpr int IDC_REP_FAMILY = 148;

// "DLG_Entita": the entity editor (the grid is made by the dialog, not the template)
constexpr int IDC_ENT_LOGICAL = 101;
constexpr int IDC_ENT_TABLE = 102;
constexpr int IDC_ENT_DESCRIPTION = 103;
constexpr int IDC_ENT_PICK = 104;
constexpr int IDC_ENT_ATTRIBUTE_NAME = 114;
constexpr int IDC_ENT_PRIMARY_KEY = 130;
constexpr int IDC_ENT_FOREIGN_KEY = 131;
constexpr int IDC_ENT_NOT_NULL = 132;
constexpr int IDC_ENT_WITH_DEFAULT = 133;
constexpr int IDC_ENT_ATTRIBUTE_NUMBER = 140;
constexpr int IDC_ENT_INSERT = 141;
constexpr int IDC_ENT_DELETE = 142;
constexpr int IDC_ENT_ROLENAME = 146;
constexpr int IDC_ENT_UP = 150;
constexpr int IDC_ENT_DOWN = 151;
constexpr int IDC_ENT_CLOSE = 3;
constexpr int IDC_ENT_GRID = 8;

// "DLG_Indexy": the index list of a table
constexpr int IDC_IDXLIST_TABLES = 6;
constexpr int IDC_IDXLIST_LOGICAL_NAME = 101;
constexpr int IDC_IDXLIST_INDEXES = 4;
constexpr int IDC_IDXLIST_CLOSE = 3;
constexpr int IDC_IDXLIST_NEW = 162;
constexpr int IDC_IDXLIST_EDIT = 163;
constexpr int IDC_IDXLIST_DELETE = 164;

// "DLG_NewIndex": the index editor
constexpr int IDC_IDX_NAME = 165;
constexpr int IDC_IDX_UNIQUE = 166;
constexpr int IDC_IDX_LEFT = 4;   // the table's attributes not in the index
constexpr int IDC_IDX_RIGHT = 5;  // the index's columns in order
constexpr int IDC_IDX_ADD = 152;
constexpr int IDC_IDX_REMOVE = 153;
constexpr int IDC_IDX_ASC = 167;
constexpr int IDC_IDX_DESC = 168;
constexpr int IDC_IDX_UP = 150;
constexpr int IDC_IDX_DOWN = 151;

// "DLG_DetailVazby": the relationship detail
constexpr int IDC_REL_NAME = 201;
constexpr int IDC_REL_DESCRIPTION = 203;
constexpr int IDC_REL_IDENTIFYING = 204;
constexpr int IDC_REL_NON_IDENTIFYING = 205;
constexpr int IDC_REL_NO_NULLS = 206;
constexpr int IDC_REL_NULLS_ALLOWED = 207;
constexpr int IDC_REL_RESTRICT = 208;
constexpr int IDC_REL_SET_NULL = 209;
constexpr int IDC_REL_CASCADE = 210;
constexpr int IDC_REL_PARENT = 211;
constexpr int IDC_REL_CHILD = 212;
constexpr int IDC_REL_ATTRIBUTES = 4;

// "DLG_Razitko": the stamp
constexpr int IDC_STAMP_PROJECT = 180;
constexpr int IDC_STAMP_VERSION = 181;
constexpr int IDC_STAMP_AUTHOR = 182;
constexpr int IDC_STAMP_COMPANY = 183;
constexpr int IDC_STAMP_CREATED = 184;
constexpr int IDC_STAMP_MODIFIED = 185;
constexpr int IDC_STAMP_SERVER = 186;

// "DLG_VyberDB": the choice of server
constexpr int IDC_SRV_SERVERS = 6;
constexpr int IDC_SRV_SET_DEFAULT = 7;

// "DLG_Prevod": the model converted to another server, and what that lost
constexpr int IDC_CONV_SERVERS = 6;
constexpr int IDC_CONV_LOSSES = 280;

// "DLG_ModelStat": the model statistics
constexpr int IDC_STAT_ATTRIBUTES = 230;
constexpr int IDC_STAT_USED = 231;
constexpr int IDC_STAT_TABLES = 232;
constexpr int IDC_STAT_RELATIONSHIPS = 233;
constexpr int IDC_STAT_INDEXES = 234;
constexpr int IDC_STAT_CLOSE = 3;

// "DLG_Reeng": reverse engineering from a script or from a live database (ODBC)
constexpr int IDC_REENG_SERVERS = 6;
constexpr int IDC_REENG_SCRIPT = 260;
constexpr int IDC_REENG_DATABASE = 261;
constexpr int IDC_REENG_FILE_NAME = 262;
constexpr int IDC_REENG_BROWSE = 263;
constexpr int IDC_REENG_DATABASE_LABEL = 12;
constexpr int IDC_REENG_USER_LABEL = 13;
constexpr int IDC_REENG_PASSWORD_LABEL = 14;
constexpr int IDC_REENG_DATABASE_NAME = 264;
constexpr int IDC_REENG_USER = 265;
constexpr int IDC_REENG_PASSWORD = 266;
constexpr int IDC_REENG_SCHEMA_LABEL = 15;
constexpr int IDC_REENG_SCHEMA = 267;

// "DLG_Deploy": the model's script run on a live database (ODBC)
constexpr int IDC_DEPLOY_SOURCE = 730;
constexpr int IDC_DEPLOY_USER = 731;
constexpr int IDC_DEPLOY_PASSWORD = 732;
constexpr int IDC_DEPLOY_DROP = 733;

// "DLG_Multidim": the star schema
constexpr int IDC_MDIM_DIMENSIONS = 240;
constexpr int IDC_MDIM_ADD_DIMENSION = 241;
constexpr int IDC_MDIM_DELETE_DIMENSION = 242;
constexpr int IDC_MDIM_TABLES = 243;
constexpr int IDC_MDIM_ADD_TABLE = 244;
constexpr int IDC_MDIM_DELETE_TABLE = 245;
constexpr int IDC_MDIM_DIMENSION_NAME = 246;
constexpr int IDC_MDIM_TABLE_NAME = 102;

// "DLG_FindEntity": finding an entity by name
constexpr int IDC_FIND_FILTER = 280;
constexpr int IDC_FIND_LIST = 281;

// "DLG_Porovnani": the model compared with another model, and the script between them
constexpr int IDC_CMP_OTHER = 740;
constexpr int IDC_CMP_DIFFERENCES = 741;
constexpr int IDC_CMP_SCRIPT = 742;
constexpr int IDC_CMP_DESTRUCTIVE = 743;
constexpr int IDC_CMP_SAVE = 744;
constexpr int IDC_CMP_SCRIPT_LABEL = 745;
constexpr int IDC_CMP_APPLY = 746;  // shown when the other side is a database
// "DLG_PorovnaniDB": the database to compare with (source, user, password as DLG_Deploy)
constexpr int IDC_CMP_SCHEMA = 747;
