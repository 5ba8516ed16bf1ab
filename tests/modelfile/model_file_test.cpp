// The KER model file: literal bytes, write -> read -> write identity, the
// backup rule, write failures, the repository import and a reader that
// survives damaged input.
#include "modelfile/model_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <thread>

#include "fileio/safe_write.h"
#include "model/model.h"
#include "tests/support/files.h"
#include "tests/support/model_builders.h"

namespace fs = std::filesystem;

namespace {

// The model file expected of a model built here; also an input of the reader.
std::string Golden(const char* name) {
  return ReadBytes(TestData(std::string("modelfile/") + name + "/expected.ker"));
}

class ModelFileTest : public ::testing::Test {
 protected:
  void SetUp() override { StartEmptyModel(); }
  void TearDown() override { SetFixedNow(std::nullopt); }
  cScratchFolder scratch_{"kdm_modelfile"};
  const fs::path dir_ = scratch_.Dir();
  cModelFileReader reader_;  // one record for every read from memory of a test
};

bool ModelIsEmpty() {
  return gModel.entities.Count() == 0 && gModel.attributes.Count() == 0 &&
         gModel.relationships.Count() == 0 && gModel.indexes.Count() == 0;
}

// Every field the file stores, at its widest: 30-character names, 254-character
// descriptions with line breaks, length 999 and decimals 9, unplaced and
// placed nodes, all kinds of relationship, indexes with DESC columns and
// add-in texts with line breaks and 8-bit bytes.
void BuildRichModel() {
  StartEmptyModel();
  gModel.stamp.server = 4;
  std::strcpy(gModel.stamp.project, "Project name of thirty chars!!");
  std::strcpy(gModel.stamp.version, "v");
  std::strcpy(gModel.stamp.author, "\x8a\x9a author");  // Š š
  std::strcpy(gModel.stamp.company, "");
  std::strcpy(gModel.stamp.modified, "31.12.2026 23:59");
  gModel.stamp.x = -999;
  gModel.stamp.y = 9999;
  std::string name30(30, 'N');
  std::string description254 = "first line\r\nsecond line\n" + std::string(254 - 24, 'd');
  ASSERT_EQ(description254.size(), 254u);
  CreateAttribute(1, 0, name30, std::string(30, 'P'), 15, 999, 9, description254);
  CreateAttribute(2, 0, "Name  ", "NAME", 49, 40, 0, "");
  CreateAttribute(3, 1, "Derived", "DERIVED", 15, 999, 9, "derived from 1");
  CreateAttribute(7, 0, "Code", "CODE", 7, 1, 0, "gap in the ids");
  for (int i = 8; i < 20; ++i)
    CreateAttribute(i, 0, "A" + std::to_string(i), "A" + std::to_string(i), 22, 0, 0, "");

  cEntity* parent = CreateEntity(10001, name30, std::string(30, 'T'), -999, 9999, description254);
  parent->AddColumn(1, COL_PRIMARY_KEY | COL_NOT_NULL);
  parent->AddColumn(7, COL_PRIMARY_KEY | COL_NOT_NULL | COL_WITH_DEFAULT);
  parent->AddColumn(2, COL_WITH_DEFAULT);
  for (int i = 8; i < 20; ++i) parent->AddColumn(static_cast<int16_t>(i), COL_NOT_NULL);
  cEntity* child = CreateEntity(10005, "Child", "CHILD", 0, 0, "");
  child->AddColumn(3, COL_PRIMARY_KEY | COL_NOT_NULL);
  CreateEntity(10003, "No key", "NO_KEY", 5, 6, "an entity without columns");

  CreateRelationship(1, 10001, 10005, -1, -1, 1, 0, ACTION_CASCADE, "R_IDENT", "", false);
  CreateRelationship(4, 10001, 10003, 120, 340, 0, 1, ACTION_SET_NULL, "", "second\r\nline", false);
  CreateRelationship(5, 10001, 10003, -1, -1, 0, 0, ACTION_RESTRICT, "TWICE", "", false);
  CreateRelationship(6, 10005, 10005, 1, 2, 0, 0, ACTION_SET_NULL, "SELF", "", false);

  cIndex* wide = CreateIndex(gModel.nextIndexId, name30, 10001, IDX_UNIQUE);
  for (int i = 8; i < 18; ++i) wide->AddIndexColumn(static_cast<int16_t>(i), i % 2);
  cIndex* small = CreateIndex(gModel.nextIndexId, "IX_CODE", 10001, 0);
  small->AddIndexColumn(7, 1);
  small->AddIndexColumn(2, 0);
  CreateIndex(gModel.nextIndexId, "IX_EMPTY", 10003, 0);  // no columns: not stored

  gModel.addIn.beginText = "-- begin\r\nSET x = 1;\r\n";
  gModel.addIn.endText = std::string("end\r\n\x9e\0tail", 11);
}

}  // namespace

TEST_F(ModelFileTest, EmptyModelHasItsLiteralBytes) {
  EXPECT_EQ(BuildModelFile(), Golden("empty"));
  fs::path path = dir_ / "EMPTY.KER";
  ASSERT_TRUE(WriteModelFile(path.string())) << ModelFileError();
  EXPECT_EQ(ReadBytes(path), Golden("empty"));
}

TEST_F(ModelFileTest, ShopModelHasItsLiteralBytes) {
  BuildShopModel(2);
  EXPECT_EQ(BuildModelFile(), Golden("shop"));
}

TEST_F(ModelFileTest, GoldenFilesReadBackToTheSameBytes) {
  for (const char* name : {"empty", "shop"}) {
    SCOPED_TRACE(name);
    ClearModel();
    std::string golden = Golden(name);
    ASSERT_TRUE(ReadModelBytes(reader_, golden.data(), golden.size(), false)) << reader_.error;
    EXPECT_EQ(BuildModelFile(), golden);
    if (std::string(name) == "empty") {
      // The same empty model: a modification time never set stays empty.
      EXPECT_STREQ(gModel.stamp.created, "01.01.1970 00:00");
      EXPECT_STREQ(gModel.stamp.modified, "");
      EXPECT_EQ(gModel.stamp.server, 1);
      EXPECT_EQ(gModel.stamp.x, 10);
    }
  }
  // The shop's records as the file gave them.
  EXPECT_EQ(gModel.stamp.server, 2);
  EXPECT_STREQ(gModel.stamp.project, "Shop");
  EXPECT_STREQ(gModel.stamp.modified, "02.01.1970 10:30");
  ASSERT_EQ(gModel.entities.Count(), 2);
  const cEntity* orders = gModel.entities.At(1);
  EXPECT_EQ(orders->tableName, "ORDERS");
  ASSERT_EQ(orders->ColumnCount(), 2);
  EXPECT_EQ(orders->columns[1].flags, COL_FOREIGN_KEY | COL_NOT_NULL);
  ASSERT_EQ(orders->columns[1].sourceCount, 1);
  EXPECT_EQ(orders->columns[1].sourceRelationshipIds[0], 1);
  EXPECT_EQ(orders->primaryKeyIndex->name, "IPK_ORDERS");
  EXPECT_EQ(FindRelationship(1)->x, -1);
  EXPECT_EQ(FindIndex(3)->name, "IX_ORD_CUST");
}

TEST_F(ModelFileTest, RichModelSurvivesWriteReadWrite) {
  BuildRichModel();
  std::string first = BuildModelFile();
  fs::path path = dir_ / "RICH.KER";
  ASSERT_TRUE(WriteModelFile(path.string())) << ModelFileError();
  ResetModel();
  ClearModel();
  ASSERT_TRUE(ReadModelFile(path.string(), false)) << ModelFileError();
  EXPECT_EQ(BuildModelFile(), first);

  // Texts with line breaks and trailing blanks come back byte for byte.
  EXPECT_EQ(FindAttribute(1)->description.size(), 254u);
  EXPECT_EQ(FindAttribute(1)->description.substr(0, 12), "first line\r\n");
  EXPECT_EQ(FindAttribute(2)->logicalName, "Name  ");
  EXPECT_EQ(FindAttribute(1)->length, 999);
  EXPECT_EQ(FindAttribute(1)->decimals, 9);
  EXPECT_EQ(FindAttribute(3)->parentId, 1);
  EXPECT_EQ(FindRelationship(4)->description, "second\r\nline");
  EXPECT_EQ(FindRelationship(4)->name, "REL_4");
  EXPECT_EQ(gModel.addIn.endText, std::string("end\r\n\x9e\0tail", 11));
  EXPECT_STREQ(gModel.stamp.author, "\x8a\x9a author");
  EXPECT_EQ(gModel.stamp.x, -999);
  EXPECT_EQ(FindEntity(10001)->x, -999);
  // Counters end past the stored ids.
  EXPECT_EQ(gModel.nextEntityId, 10006);
  EXPECT_EQ(gModel.nextAttributeId, 23);  // the self-join derived 20 to 22
  EXPECT_EQ(gModel.nextRelationshipId, 7);
  // The index without columns is not stored.
  for (const cIndex* x : gModel.indexes) EXPECT_NE(x->name, "IX_EMPTY");
  // An unplaced node is stored as two blanks and "-1".
  EXPECT_NE(first.find("    11000110005  -1  -1102  7R_IDENT"), std::string::npos);
}

TEST_F(ModelFileTest, OneReaderRecordReadsFileAfterFile) {
  // A large file, then a smaller one into the buffer the first left, then a
  // missing one and the first again: each read as from a fresh record.
  BuildRichModel();
  const std::string rich = BuildModelFile();
  const std::string empty = Golden("empty");
  WriteBytes(dir_ / "RICH.KER", rich);
  WriteBytes(dir_ / "EMPTY.KER", empty);
  cModelFileReader reader;
  for (const char* name : {"RICH.KER", "EMPTY.KER", "NONE.KER", "RICH.KER"}) {
    SCOPED_TRACE(name);
    ClearModel();
    const bool missing = std::string(name) == "NONE.KER";
    ASSERT_EQ(ReadModelFile(reader, (dir_ / name).string(), false), !missing) << reader.error;
    if (missing) {
      EXPECT_EQ(reader.error, "cannot open the file: No such file or directory");
      continue;
    }
    EXPECT_EQ(reader.error, "");
    EXPECT_EQ(BuildModelFile(), std::string(name) == "RICH.KER" ? rich : empty);
  }
}

TEST_F(ModelFileTest, OutOfWidthValuesAreClampedAndTheLayoutHolds) {
  CreateAttribute(1, 0, "Wide", "WIDE", 15, 5000, -3, std::string(1200, 'x'));
  cEntity* e = CreateEntity(10001, "E", "E", 12000, -5000, "");
  e->AddColumn(1, COL_PRIMARY_KEY);
  e->primaryKeyIndex->SetIndexName(std::string(40, 'I'));
  gModel.stamp.server = 12345678;

  std::string bytes = BuildModelFile();
  EXPECT_NE(bytes.find("    1    0  4Wide  4WIDE   159990999" + std::string(999, 'x') + "\r\n"),
            std::string::npos);
  EXPECT_NE(bytes.find("10001  1E  1E9999-999  0\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("    110001" + std::string(30, 'I') + "   17    1    1    0\r\n"),
            std::string::npos);
  EXPECT_EQ(bytes.substr(0, 22), std::string("KER 2.1        999999\0", 22));

  ClearModel();
  ASSERT_TRUE(ReadModelBytes(reader_, bytes.data(), bytes.size(), false)) << reader_.error;
  EXPECT_EQ(FindAttribute(1)->length, 999);
  EXPECT_EQ(FindAttribute(1)->description.size(), 999u);
  EXPECT_EQ(FindEntity(10001)->x, 9999);
  EXPECT_EQ(gModel.stamp.server, 999999);
}

TEST(ModelFileBackup, BackupNameReplacesTheExtension) {
  struct {
    const char* path;
    const char* backup;
  } cases[] = {
      {"MODEL.KER", "MODEL.bak"},
      {"/tmp/x.ker", "/tmp/x.bak"},
      {"a.b.cde", "a.b.bak"},
      {"model", ""},
      {".ker", ""},
      {"dir.d/model", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(BackupName(c.path), c.backup) << c.path;
}

TEST_F(ModelFileTest, SavingKeepsThePreviousFileAsBackup) {
  fs::path model = dir_ / "MODEL.KER";
  WriteBytes(model, "previous");
  WriteBytes(dir_ / "MODEL.bak", "older");
  ASSERT_TRUE(WriteModelFile(model.string()));
  EXPECT_EQ(ReadBytes(dir_ / "MODEL.bak"), "previous");
  EXPECT_EQ(ReadBytes(model), Golden("empty"));

  fs::path plain = dir_ / "model";
  WriteBytes(plain, "previous");
  ASSERT_TRUE(WriteModelFile(plain.string()));
  EXPECT_EQ(ReadBytes(plain), Golden("empty"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 3);
}

TEST_F(ModelFileTest, WriteFailuresAreReported) {
  EXPECT_FALSE(WriteModelFile((dir_ / "missing" / "M.KER").string()));
  EXPECT_EQ(ModelFileError(), "cannot create a file in the folder " + (dir_ / "missing").string() +
                                  ": No such file or directory");
  if (fs::exists("/dev/full")) {
    EXPECT_FALSE(WriteModelFile("/dev/full"));
    EXPECT_EQ(ModelFileError(), "cannot write the file: No space left on device");
  }
}

// A write that fails halfway (here: the file-size limit) is reported, and the
// previous file stands under its own name; no backup is made for a save that
// did not happen. Writes under a file-size limit of 500 bytes; exits 0 when
// the write was reported as failed for that reason.
[[noreturn]] static void WriteUnderSizeLimit(const fs::path& model) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{500, 500};
  setrlimit(RLIMIT_FSIZE, &limit);
  bool written = WriteModelFile(model.string());
  std::_Exit(!written && ModelFileError() == "cannot write the file: File too large" ? 0 : 1);
}

TEST_F(ModelFileTest, FailedWriteKeepsThePreviousFile) {
  fs::path model = dir_ / "MODEL.KER";
  WriteBytes(model, "previous");
  EXPECT_EXIT(WriteUnderSizeLimit(model), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadBytes(model), "previous");
  EXPECT_FALSE(fs::exists(dir_ / "MODEL.bak"));
  // Saving again once there is room: the previous file becomes the backup.
  BuildRichModel();
  ASSERT_TRUE(WriteModelFile(model.string())) << ModelFileError();
  EXPECT_EQ(ReadBytes(dir_ / "MODEL.bak"), "previous");
}

TEST_F(ModelFileTest, UnreadableFileFailsAndLeavesTheModelAlone) {
  EXPECT_FALSE(ReadModelFile((dir_ / "none.ker").string(), false));
  EXPECT_EQ(ModelFileError(), "cannot open the file: No such file or directory");
  EXPECT_FALSE(ReadModelFile(dir_.string(), false));  // a folder
  EXPECT_TRUE(ModelIsEmpty());
}

// A stream is read in pieces to its end; a file or stream larger than any
// model file is refused before it is taken into memory.
TEST_F(ModelFileTest, StreamsAreReadAndOversizedInputsRefused) {
  BuildRichModel();
  const std::string bytes = BuildModelFile();
  ClearModel();
  fs::path fifo = dir_ / "model.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&] { WriteBytes(fifo, bytes); });
  const bool read = ReadModelFile(fifo.string(), false);
  writer.join();
  ASSERT_TRUE(read) << ModelFileError();
  EXPECT_EQ(BuildModelFile(), bytes);

  const std::string tooLarge =
      "cannot read the file: it is larger than 256 MB, more than any model file holds";
  fs::path sparse = dir_ / "huge.ker";
  WriteBytes(sparse, bytes);
  fs::resize_file(sparse, std::uintmax_t{257} << 20);
  ClearModel();
  EXPECT_FALSE(ReadModelFile(sparse.string(), false));
  EXPECT_EQ(ModelFileError(), tooLarge);
  if (fs::exists("/dev/zero")) {
    EXPECT_FALSE(ReadModelFile("/dev/zero", false));
    EXPECT_EQ(ModelFileError(), tooLarge);
  }
  EXPECT_TRUE(ModelIsEmpty());
}

// The model ends with an end add-in text of 11 bytes, so every shorter file is
// incomplete; the reader reports it and leaves the model empty.
TEST_F(ModelFileTest, EveryTruncationFailsAndLeavesTheModelEmpty) {
  BuildRichModel();
  std::string bytes = BuildModelFile();
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    ClearModel();
    ASSERT_FALSE(ReadModelBytes(reader_, bytes.data(), n, false)) << "length " << n;
    ASSERT_TRUE(ModelIsEmpty()) << "length " << n;
  }
  ClearModel();
  EXPECT_TRUE(ReadModelBytes(reader_, bytes.data(), bytes.size(), false));
}

TEST_F(ModelFileTest, DamagedFilesAreRefusedWithoutHarm) {
  std::string header = Golden("empty").substr(0, 1000);
  std::string stamp(166, ' ');
  stamp += "\r\n";
  struct {
    const char* name;
    std::string bytes;
    bool complete;
  } cases[] = {
      {"empty file", "", false},
      {"binary", std::string(3000, '\xff'), false},
      {"huge repository count", header + "999999999\r\n    1", false},
      // Counts outside the model's limits and references to records the file
      // does not hold are refused, as every field the writer could not have made.
      {"negative counts", header + "-5\r\n" + stamp + "-1\r\n-7\r\n-2\r\n-3\r\n-4\r\n", false},
      {"text longer than the file", header + "1\r\n    1    0999abc", false},
      {"huge add-in length", header + "0\r\n" + stamp + "0\r\n0\r\n0\r\n2000000000\r\nab", false},
      {"entity without its column block",
       header + "0\r\n" + stamp + "1\r\n10001  1E  1E   0   0  0\r\n", false},
      {"column block of a missing entity",
       header + "0\r\n" + stamp + "1\r\n10001  1E  1E   0   0  0\r\n20000  1\r\n    1 50\r\n" +
           "0\r\n0\r\n0\r\n0\r\n",
       false},
      {"index with 99999 columns",
       header + "0\r\n" + stamp + "0\r\n0\r\n1\r\n    1    1" + std::string(30, ' ') +
           "   1699999    1    0\r\n",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearModel();
    EXPECT_EQ(ReadModelBytes(reader_, c.bytes.data(), c.bytes.size(), false), c.complete);
    if (!c.complete) {
      EXPECT_TRUE(ModelIsEmpty());
      EXPECT_FALSE(reader_.error.empty());
    }
  }
}

TEST_F(ModelFileTest, RepositoryImportKeepsIdsAndPushesTheCounter) {
  BuildRichModel();
  fs::path path = dir_ / "RICH.KER";
  ASSERT_TRUE(WriteModelFile(path.string()));

  StartEmptyModel();
  gModel.stamp.server = 4;
  std::string message;
  ASSERT_TRUE(ReadModelFile(path.string(), true, &message)) << ModelFileError();
  EXPECT_EQ(message, "");
  EXPECT_EQ(gModel.attributes.Count(), 19);
  EXPECT_EQ(FindAttribute(7)->physicalName, "CODE");
  EXPECT_EQ(FindAttribute(3)->parentId, 1);
  EXPECT_EQ(gModel.entities.Count(), 0);
  EXPECT_EQ(gModel.stamp.x, 10);  // the stamp is not read
  EXPECT_STREQ(gModel.stamp.project, "");
  cAttribute* next = CreateAttribute(gModel.nextAttributeId, 0, "New", "NEW", 22, 0, 0, "");
  EXPECT_EQ(next->id, 23);
}

TEST_F(ModelFileTest, RepositoryImportRefusesAnotherServer) {
  BuildShopModel(2);
  fs::path path = dir_ / "SHOP.KER";
  ASSERT_TRUE(WriteModelFile(path.string()));
  StartEmptyModel();
  gModel.stamp.server = 4;
  std::string message;
  EXPECT_FALSE(ReadModelFile(path.string(), true, &message));
  EXPECT_EQ(message,
            "This version limit -\nYou cannot import attribute repository\nfrom model designed "
            "for different DB server.");
  EXPECT_EQ(gModel.attributes.Count(), 0);
}

TEST_F(ModelFileTest, TruncatedRepositoryImportLeavesTheRepositoryEmpty) {
  BuildShopModel(2);
  std::string bytes = BuildModelFile();
  StartEmptyModel();
  gModel.stamp.server = 2;
  std::size_t secondLine = bytes.find("\r\n    2", 1000);
  ASSERT_NE(secondLine, std::string::npos);
  EXPECT_FALSE(ReadModelBytes(reader_, bytes.data(), secondLine + 10, true));
  EXPECT_EQ(gModel.attributes.Count(), 0);
}

// The primary-key index of an entity without key columns is not stored, so
// reading makes a new one; when its id is taken by a stored index it is
// renumbered and ids stay unique, in the stored order.
TEST_F(ModelFileTest, MadeIndexesThatCollideWithStoredOnesAreRenumbered) {
  gModel.nextIndexId = 50;
  CreateAttribute(1, 0, "Id", "ID", 22, 0, 0, "");
  CreateEntity(10001, "A", "A", 0, 0, "");  // index 50, never stored
  cEntity* b = CreateEntity(10002, "B", "B", 0, 0, "");
  b->AddColumn(1, COL_PRIMARY_KEY);
  CreateIndex(1, "IX_B", 10002, 0)->AddIndexColumn(1, 0);
  std::string bytes = BuildModelFile();

  ResetModel();  // the index counter stands at 1 again
  ClearModel();
  ASSERT_TRUE(ReadModelBytes(reader_, bytes.data(), bytes.size(), false));
  std::set<int> ids;
  for (const cIndex* x : gModel.indexes) EXPECT_TRUE(ids.insert(x->id).second) << x->id;
  EXPECT_EQ(FindIndex(1)->name, "IX_B");
  const cIndex* made = FindEntity(10001)->primaryKeyIndex;
  EXPECT_EQ(made->name, "IPK_A");
  EXPECT_NE(made->id, 1);
  EXPECT_EQ(FindIndex(made->id), made);
  EXPECT_GT(gModel.nextIndexId, *ids.rbegin());
  EXPECT_EQ(gModel.indexes.At(0), made);  // table order kept
}

// One byte changed at 200 places of a rich model's file, to a digit, a blank,
// a sign, a letter, a line end, a NUL or a high byte: each damaged file is
// refused and leaves the model empty, or it reads back to a model that writes
// exactly the damaged bytes. Nothing is read as a silently different model.
TEST_F(ModelFileTest, SingleByteDamageIsRefusedOrReadsBackExactly) {
  BuildRichModel();
  const std::string bytes = BuildModelFile();
  const char replacements[] = {'0', '1',  '5',  '9',  ' ',    '-', '+',
                               'x', '\r', '\n', '\0', '\xff', '\t'};
  int refused = 0;
  for (int k = 0; k < 200; ++k) {
    // Spread over the whole file, the header and the add-in texts included.
    const std::size_t at = (bytes.size() * static_cast<std::size_t>(k)) / 200 + (k * 7) % 13;
    std::string damaged = bytes;
    char to = replacements[k % std::size(replacements)];
    if (to == damaged[at]) to = static_cast<char>(damaged[at] + 1);
    damaged[at] = to;
    ClearModel();
    SCOPED_TRACE("byte " + std::to_string(at) + " to " + std::to_string(to & 0xff));
    if (ReadModelBytes(reader_, damaged.data(), damaged.size(), false)) {
      EXPECT_EQ(BuildModelFile(), damaged);
    } else {
      ++refused;
      EXPECT_TRUE(ModelIsEmpty());
      EXPECT_FALSE(reader_.error.empty());
    }
  }
  // Most places hold fields, counts and line ends: their damage is refused.
  EXPECT_GT(refused, 100);
}

// Every shape the writer could not have made is refused with the byte where
// it lies; the model stays empty.
TEST_F(ModelFileTest, MalformedFieldsAreRefusedAtTheirByte) {
  BuildShopModel(2);
  const std::string good = BuildModelFile();
  const std::size_t repository = 1000;  // the repository count's line
  struct {
    const char* name;
    std::string bytes;
    std::size_t at;  // the byte the message names; npos for the header's own message
  } cases[] = {
      {"count with a leading zero", good.substr(0, 1000) + "0" + good.substr(1000), repository},
      {"count line ended by LF alone",
       good.substr(0, good.find("\r\n", 1000)) + "\n" + good.substr(good.find("\r\n", 1000) + 2),
       good.find("\r\n", 1000)},
      {"bytes after the last section", good + "x", good.size()},
      {"another header", "KER 9.9" + good.substr(7), std::string::npos},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearModel();
    EXPECT_FALSE(ReadModelBytes(reader_, c.bytes.data(), c.bytes.size(), false));
    if (c.at == std::string::npos) {
      EXPECT_EQ(reader_.error,
                "cannot read the file: it is not a model file (the header differs at byte 4)");
    } else {
      EXPECT_EQ(reader_.error, "cannot read the file: it is not a model file (at byte " +
                                   std::to_string(c.at) + ")");
    }
    EXPECT_TRUE(ModelIsEmpty());
  }
  // A final line end is allowed; the file reads as without it.
  const std::string withLineEnd = good + "\r\n";
  ClearModel();
  ASSERT_TRUE(ReadModelBytes(reader_, withLineEnd.data(), withLineEnd.size(), false))
      << reader_.error;
  EXPECT_EQ(BuildModelFile(), good);
}

namespace {
int gKillStep = -1;
int gFailStep = -1;
}  // namespace

// A save that fails at any of its steps (through the writer's seam) reports
// it and leaves the model file and its backup byte for byte; a save killed at
// any step leaves a model file that reads back to the previous model.
TEST_F(ModelFileTest, SavesThatFailOrAreKilledLeaveTheOldModelReadable) {
  BuildShopModel(2);
  const std::string old = BuildModelFile();
  const fs::path model = dir_ / "SHOP.KER";
  const fs::path backup = dir_ / "SHOP.bak";
  BuildRichModel();
  for (int step : {FW_CREATE, FW_WRITE, FW_FLUSH, FW_BACKUP, FW_RENAME}) {
    SCOPED_TRACE(step);
    WriteBytes(model, old);
    WriteBytes(backup, "older");
    gFailStep = step;
    gWriteFault = [](int at, const std::string&) { return at == gFailStep ? ENOSPC : 0; };
    EXPECT_FALSE(WriteModelFile(model.string()));
    gWriteFault = nullptr;
    EXPECT_NE(ModelFileError().find("No space left on device"), std::string::npos)
        << ModelFileError();
    EXPECT_EQ(ReadBytes(model), old);
    EXPECT_EQ(ReadBytes(backup), "older");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
  }
  const std::string rich = BuildModelFile();
  for (int step : {FW_CREATE, FW_WRITE, FW_FLUSH, FW_BACKUP, FW_RENAME}) {
    SCOPED_TRACE(step);
    WriteBytes(model, old);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      gKillStep = step;
      gWriteFault = [](int at, const std::string&) {
        if (at == gKillStep) ::kill(::getpid(), SIGKILL);
        return 0;
      };
      WriteModelFile(model.string());
      std::_Exit(3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    cModelFileReader reader;
    ClearModel();
    ASSERT_TRUE(ReadModelFile(reader, model.string(), false)) << reader.error;
    EXPECT_EQ(BuildModelFile(), old);
  }
  // Saved in the end, the new model stands and the old one is the backup.
  ClearModel();
  ASSERT_TRUE(ReadModelBytes(reader_, rich.data(), rich.size(), false));
  ASSERT_TRUE(WriteModelFile(model.string())) << ModelFileError();
  EXPECT_EQ(ReadBytes(model), rich);
  EXPECT_EQ(ReadBytes(backup), old);
}

// Every model file of the source tree (the tests' inputs and golden files, the
// example, the fuzz seeds) was written by the program: each passes the reader
// and reads back to the same bytes.
TEST_F(ModelFileTest, EveryModelFileOfTheTreeReadsBackToItsBytes) {
  int files = 0;
  for (const char* folder : {"tests/data", "examples", "fuzz/corpus"})
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(KDM_SOURCE_DIR) / folder)) {
      if (entry.path().extension() != ".ker") continue;
      SCOPED_TRACE(entry.path().string());
      const std::string bytes = ReadBytes(entry.path());
      ClearModel();
      ASSERT_TRUE(ReadModelBytes(reader_, bytes.data(), bytes.size(), false)) << reader_.error;
      EXPECT_EQ(BuildModelFile(), bytes);
      ++files;
    }
  EXPECT_GE(files, 15);
}
