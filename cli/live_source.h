// The live source of `kdm reverse --dsn|--connect` and `kdm deploy`: the data
// source from the command line, the password from KDM_PASSWORD or the terminal.
#pragma once

#include <string>
#include <vector>

#include "cli/cli.h"
#include "live/live.h"

// True when the arguments name a live source (--dsn or --connect).
bool NamesLiveSource(const std::vector<std::string>& args);

// The source from --dsn / --connect, --user and --schema, and the password:
// the environment variable KDM_PASSWORD, else asked on the terminal without
// echo when standard input is one, else none. False, with the usage problem,
// when both or neither of --dsn and --connect are given.
bool LiveSourceOf(const cArguments& a, cLiveSource* source, std::string* problem);

// The refusal of a password on the command line, or "" when none is there.
std::string PasswordOptionProblem(const std::vector<std::string>& args);
