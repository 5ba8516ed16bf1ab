// Reverse engineering: an SQL script read into a script tree, resolved and
// imported into the model.
#pragma once

#include "reverse/error_log.h"
#include "reverse/import.h"
#include "reverse/lexer.h"
#include "reverse/parsers.h"
#include "reverse/resolve.h"
#include "reverse/script_context.h"
#include "reverse/script_reader.h"
#include "reverse/script_tree.h"
