// Sources that cannot be reached: a wrong password, a data source nobody
// defined, a server that is not running. Each gives the driver's own diagnostic
// (SQLSTATE and text), never the password, and leaves the model as it was.
// The password reaches no file that a run writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "generators/sql_script.h"
#include "live/live.h"
#include "model/model.h"
#include "modelfile/model_file.h"
#include "tests/live/live_servers.h"
#include "tests/support/files.h"
#include "tests/support/model_builders.h"

namespace {

// Differs from LIVE_PASSWORD, and is unlike any other text of the suite, so a search for it in a
// message or a file finds the password itself and nothing else.
constexpr const char* WRONG_PASSWORD = "Not-the-0dbc-pass";

// Both ways into a database, reading and deploying, are tried on each source, since each must
// report a failed connection alike.
TEST(LiveFailures, EachGivesTheDriversMessageAndChangesNothing) {
  REQUIRE_PG();
  struct cCase {
    const char* name;
    cLiveSource source;
    const char* sqlState;
    const char* text;  // a part of the driver's message
  };
  // The first and third cases share SQLSTATE 08001, so only the text tells a refused login from a
  // missing server. kdm_pg_down names a folder that holds no socket, hence the missing file in its
  // message. The last two sources are data source names where the first is a whole connection
  // string.
  const cCase cases[] = {
      {"wrong password",
       {LiveServers().PgConnection("kdm"), "", WRONG_PASSWORD, ""},
       "08001",
       "password authentication failed for user \"kdmlive\""},
      {"unknown data source",
       {"no_such_source", "", WRONG_PASSWORD, ""},
       "IM002",
       "Data source name not found"},
      {"server down",
       {"kdm_pg_down", "", WRONG_PASSWORD, ""},
       "08001",
       "No such file or directory"},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A filled model, built anew for each case: had the read emptied or half filled it before
    // failing, its saved text would no longer equal `before`.
    BuildShopModel(SERVER_ORACLE);
    const std::string before = BuildModelFile();
    cReverseSummary summary;
    std::string error;
    EXPECT_FALSE(ReadLiveModel(c.source, summary, error));
    // rfind from position 0 matches at the very start only, so the message must begin with the
    // state, as in "08001: ".
    EXPECT_EQ(error.rfind(std::string(c.sqlState) + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.text), std::string::npos) << error;
    EXPECT_EQ(error.find(WRONG_PASSWORD), std::string::npos) << error;
    EXPECT_EQ(BuildModelFile(), before);

    cDeployReport report;
    // Without this the message left by the read would satisfy the check below even if DeployModel
    // wrote none.
    error.clear();
    EXPECT_FALSE(DeployModel(c.source, {}, report, error));
    EXPECT_EQ(error.rfind(std::string(c.sqlState) + ": ", 0), 0u) << error;
    // The connection failed before any statement ran, so the failure is in `error` and no
    // statement is listed as refused.
    EXPECT_TRUE(report.failed.empty());
    EXPECT_EQ(BuildModelFile(), before);
  }
}

// Every regular file under `dir` that holds `secret`.
std::vector<std::string> FilesHolding(const std::filesystem::path& dir, const std::string& secret) {
  std::vector<std::string> found;
  // Given an error code, the iterator starts at its end instead of throwing when the folder cannot
  // be opened, so such a folder yields an empty list.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           dir, std::filesystem::directory_options::skip_permission_denied, ignored)) {
    // Passes over folders and the servers' sockets, which cannot be read as files.
    if (!entry.is_regular_file(ignored)) continue;
    if (ReadBytes(entry.path()).find(secret) != std::string::npos)
      found.push_back(entry.path().string());
  }
  return found;
}

// `environment` is put before the program as shell text, so it may be an assignment
// (KDM_PASSWORD=...) or a command that runs another (env -u KDM_PASSWORD). `arguments` goes in
// unquoted too: callers quote their own words. The empty standard input keeps a prompt from
// waiting for an answer.
cCommandResult RunKdm(const std::string& arguments, const std::string& environment) {
  return RunCommand(environment + " " + ShellWord(KDM_BINARY) + " " + arguments + " < /dev/null");
}

// kdm reverse and kdm deploy with the password in KDM_PASSWORD; a wrong one and
// none at all (no terminal to ask on) fail with the driver's message.
TEST(LiveCommands, ReverseAndDeployTakeThePasswordFromTheEnvironmentOnly) {
  REQUIRE_PG();
  const cLiveServers& s = LiveServers();
  std::string why;
  ASSERT_TRUE(s.NewPgDatabase("cli_pg", &why)) << why;
  ASSERT_EQ(RunCommand(s.pg.Client() + " -d cli_pg -c " +
                       ShellWord("CREATE TABLE part (part_no integer PRIMARY KEY, "
                                 "name varchar(30) NOT NULL)"))
                .status,
            0);
  cScratchFolder scratch;
  const std::string model = scratch.Path("part.ker").string();
  const std::string connect = ShellWord(s.PgConnection("cli_pg"));
  const std::string right = "KDM_PASSWORD=" + ShellWord(LIVE_PASSWORD);

  cCommandResult read = RunKdm("reverse --connect " + connect + " -o " + ShellWord(model), right);
  ASSERT_EQ(read.status, 0) << read.output;
  EXPECT_NE(read.output.find("1 tables, 2 columns, 1 keys, 0 relationships, 0 indexes; 0 "
                             "statements passed over, 0 not understood — read from DRIVER="),
            std::string::npos)
      << read.output;
  // Loads the written file over the model in memory, so the checks below judge what kdm saved.
  ASSERT_TRUE(StartModelFromFile(model));
  EXPECT_EQ(gModel.stamp.server, SERVER_POSTGRESQL);
  ASSERT_NE(FindEntityByTable("part"), nullptr);

  // Deployed into a second database, with the table dropped first when it is asked again.
  ASSERT_TRUE(s.NewPgDatabase("cli_pg2", &why)) << why;
  // A second, empty database, so the first deploy meets no table of the same name. The runs that
  // follow depend on each other's leavings and must keep their order.
  const std::string target = ShellWord(s.PgConnection("cli_pg2"));
  cCommandResult deploy = RunKdm("deploy " + ShellWord(model) + " --connect " + target, right);
  EXPECT_EQ(deploy.status, 0) << deploy.output;
  EXPECT_NE(deploy.output.find("statements run on DRIVER="), std::string::npos) << deploy.output;
  EXPECT_NE(deploy.output.find(" in one transaction"), std::string::npos) << deploy.output;
  // The table now exists, so its CREATE is refused with 42P07, PostgreSQL's state for a duplicate
  // table. The rollback leaves the first deploy's table in place for the --drop-existing run to
  // replace.
  cCommandResult again = RunKdm("deploy " + ShellWord(model) + " --connect " + target, right);
  EXPECT_EQ(again.status, 1) << again.output;
  EXPECT_NE(again.output.find("42P07: "), std::string::npos) << again.output;
  EXPECT_NE(again.output.find("the whole script was rolled back"), std::string::npos);
  cCommandResult dropped =
      RunKdm("deploy " + ShellWord(model) + " --connect " + target + " --drop-existing", right);
  EXPECT_EQ(dropped.status, 0) << dropped.output;
  // The model against the database it was deployed to: no difference, exit 0.
  cCommandResult same = RunKdm("diff " + ShellWord(model) + " --connect " + target, right);
  EXPECT_EQ(same.status, 0) << same.output;
  EXPECT_EQ(same.output, "");

  // Never created: it is the output of commands that must fail, and the missing model of the
  // "diff, no model file" case.
  const std::string other = scratch.Path("other.ker").string();
  struct cCase {
    const char* name;
    std::string arguments, environment;
    // 1 when the command was understood but its work failed, 2 when the arguments themselves were
    // refused.
    int status;
    // May point into `other`, as in the case of the missing model file, so that string must
    // outlive the table unchanged.
    const char* said;
  };
  const cCase cases[] = {
      {"wrong password", "reverse --connect " + connect + " -o " + ShellWord(other),
       "KDM_PASSWORD=" + ShellWord(WRONG_PASSWORD), 1, "password authentication failed"},
      {"no password and no terminal", "reverse --connect " + connect + " -o " + ShellWord(other),
       "env -u KDM_PASSWORD", 1, "08001: "},
      {"unknown data source", "reverse --dsn no_such_source -o " + ShellWord(other), right, 1,
       "IM002: "},
      {"password option", "reverse --dsn kdm_pg --password x -o " + ShellWord(other), right, 2,
       "no password on the command line"},
      {"both sources", "reverse --dsn kdm_pg --connect " + connect + " -o " + ShellWord(other),
       right, 2, "give one of --dsn NAME and --connect"},
      {"deploy without a source", "deploy " + ShellWord(model), right, 2,
       "give one of --dsn NAME and --connect"},
      {"diff, wrong password",
       "diff " + ShellWord(model) + " --connect " + connect + " -o " + ShellWord(other),
       "KDM_PASSWORD=" + ShellWord(WRONG_PASSWORD), 1, "password authentication failed"},
      {"diff, unknown data source",
       "diff " + ShellWord(model) + " --dsn no_such_source -o " + ShellWord(other), right, 1,
       "IM002: "},
      {"diff, no model file", "diff " + ShellWord(other) + " --connect " + connect, right, 1,
       other.c_str()},
      {"diff, password option", "diff " + ShellWord(model) + " --dsn kdm_pg -p x", right, 2,
       "no password on the command line"},
      {"diff, both sources", "diff " + ShellWord(model) + " --dsn kdm_pg --connect " + connect,
       right, 2, "give one of --dsn NAME and --connect"},
      {"diff, a second model beside the source",
       "diff " + ShellWord(model) + " " + ShellWord(model) + " --connect " + connect, right, 2,
       "unexpected argument"},
  };
  for (const cCase& c : cases) {
    cCommandResult r = RunKdm(c.arguments, c.environment);
    EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.output;
    EXPECT_NE(r.output.find(c.said), std::string::npos) << c.name << "\n" << r.output;
    EXPECT_EQ(r.output.find(WRONG_PASSWORD), std::string::npos) << c.name;
    // A failed run must leave no output behind; a file left here would also give the "diff, no
    // model file" case a model to open.
    EXPECT_FALSE(std::filesystem::exists(other)) << c.name;
  }

  // No file of the run holds the password: the scratch folder (models), the ODBC
  // set-up, the servers' folders with their logs.
  for (const std::filesystem::path& dir :
       {scratch.Dir(), s.folder.Dir(), std::filesystem::path(s.pg.SocketDir())}) {
    // Comparing with an empty list, not testing for emptiness, makes a failure print the paths
    // that hold the password. The search comes last, when every command above has written its
    // files and logs. The servers are shared, so files left by earlier tests are searched as well.
    EXPECT_EQ(FilesHolding(dir, LIVE_PASSWORD), std::vector<std::string>{}) << dir;
    EXPECT_EQ(FilesHolding(dir, WRONG_PASSWORD), std::vector<std::string>{}) << dir;
  }
}

}  // namespace
