// Whole real scripts, one small one per dialect, copied unchanged from their
// public sources (tests/data/reverse/README.md): each is imported into the
// model it describes, and the run's summary says so.
#include <gtest/gtest.h>

#include <string>

#include "model/model.h"
#include "reverse_test_util.h"

namespace {

class CorpusTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetModel(); }

  // Imports the script as `kdm reverse --server` does; returns the summary.
  std::string Run(const char* file, int32_t server) {
    ResetModel();
    gModel.stamp.server = server;
    const std::string path =
        scratch_.Write(file, ReadBytes(TestData(std::string("reverse/") + file)));
    cReverseSummary summary;
    std::string error;
    EXPECT_TRUE(ReverseEngineerScript(path, &error, &summary)) << error;
    log_ = scratch_.Log();
    return ReverseSummaryText(summary);
  }
  const cEntity* Entity(const char* table) {
    for (cEntity* e : gModel.entities)
      if (e->tableName == table) return e;
    return nullptr;
  }
  const cRelationship* Relationship(const char* name) {
    for (cRelationship* r : gModel.relationships)
      if (r->name == name) return r;
    return nullptr;
  }
  // "parent -> child action" of a relationship.
  std::string Link(const char* name) {
    const cRelationship* r = Relationship(name);
    if (!r) return "none";
    const cEntity* parent = FindEntity(r->parentEntityId);
    const cEntity* child = FindEntity(r->childEntityId);
    return (parent ? parent->tableName : "?") + " -> " + (child ? child->tableName : "?") + " " +
           std::to_string(r->deleteAction);
  }
  // Physical names of the primary-key columns, in order.
  std::string Key(const char* table) {
    const cEntity* e = Entity(table);
    if (!e) return "none";
    std::string out;
    for (int i = 0; i < e->primaryKeyCount; ++i) {
      const char* name = e->columns[static_cast<std::size_t>(i)].PhysicalName();
      out += (out.empty() ? "" : ",") + std::string(name ? name : "?");
    }
    return out;
  }
  cScratch scratch_;
  std::string log_;
};

TEST_F(CorpusTest, SqlServerSakila) {
  // 16 tables, 89 columns, 16 keys, 22 foreign keys and 24 indexes, counted
  // by hand; the 6 views, the DEFAULT ... FOR and CHECK constraints added by
  // ALTER TABLE and the GO lines after ";" are passed over.
  EXPECT_EQ(Run("mssql-sakila.sql", SERVER_MSSQL),
            "16 tables, 89 columns, 16 keys, 22 relationships, 24 indexes; 25 statements passed "
            "over, 0 not understood");
  EXPECT_EQ(Key("film_actor"), "actor_id,film_id");
  EXPECT_EQ(Link("fk_film_actor_film"), "film -> film_actor " + std::to_string(ACTION_RESTRICT))
      << "ON DELETE NO ACTION refuses the delete";
  EXPECT_EQ(Link("fk_payment_rental"), "rental -> payment " + std::to_string(ACTION_SET_NULL));
  EXPECT_EQ(Entity("film")->ColumnCount(), 13);
  EXPECT_EQ(log_.find("SYNTAX CHECK ERROR"), std::string::npos) << log_;
}

TEST_F(CorpusTest, OracleHumanResources) {
  // SQL*Plus: REM and PROMPT lines, keys added by ALTER TABLE ... ADD ( ... ),
  // foreign keys without a referenced column list, a trigger body ended by "/".
  EXPECT_EQ(Run("oracle-hr.sql", SERVER_ORACLE),
            "7 tables, 35 columns, 7 keys, 10 relationships, 1 indexes; 20 statements passed "
            "over, 0 not understood");
  EXPECT_EQ(Key("job_history"), "employee_id,start_date");
  EXPECT_EQ(Link("emp_manager_fk"), "employees -> employees " + std::to_string(ACTION_RESTRICT));
  EXPECT_EQ(Link("jhist_emp_fk"), "employees -> job_history " + std::to_string(ACTION_RESTRICT));
  EXPECT_EQ(Link("dept_loc_fk"), "locations -> departments " + std::to_string(ACTION_RESTRICT));
  EXPECT_EQ(Entity("employees")->ColumnCount(), 11);
  // The five unique indexes on key columns are the keys' indexes; the named
  // key of countries names its index.
  ASSERT_TRUE(Entity("countries")->primaryKeyIndex);
  EXPECT_EQ(Entity("countries")->primaryKeyIndex->name, "country_c_id_pk");
  EXPECT_EQ(log_.find("SYNTAX CHECK ERROR"), std::string::npos) << log_;
}

TEST_F(CorpusTest, SybaseQuartz) {
  // Sybase ASE: GO batches, "if exists ... drop" blocks, keys by ALTER TABLE.
  EXPECT_EQ(Run("sybase-quartz.sql", SERVER_SYBASE),
            "11 tables, 79 columns, 11 keys, 5 relationships, 0 indexes; 28 statements passed "
            "over, 0 not understood");
  EXPECT_EQ(Key("QRTZ_TRIGGERS"), "SCHED_NAME,TRIGGER_NAME,TRIGGER_GROUP");
  EXPECT_EQ(Link("FK_simple_triggers_triggers"),
            "QRTZ_TRIGGERS -> QRTZ_SIMPLE_TRIGGERS " + std::to_string(ACTION_RESTRICT));
  EXPECT_EQ(log_.find("SYNTAX CHECK ERROR"), std::string::npos) << log_;
}

}  // namespace
