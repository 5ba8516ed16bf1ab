// Seeded random sequences of the editing operations, checking after each step
// that the model's invariants hold and nothing points at freed records.
#include <random>

#include "fixture.h"
#include "modelfile/model_file.h"

namespace {
// Walks entities, then indexes, then relationships. A failed ASSERT returns from this function
// only, so the caller has to ask HasFatalFailure before it goes on.
void CheckInvariants(int step) {
  SCOPED_TRACE("step " + std::to_string(step));
  for (const cEntity* e : gModel.entities) {
    ASSERT_LE(e->ColumnCount(), MAX_ENTITY_COLUMNS);
    ASSERT_LE(e->primaryKeyCount, e->ColumnCount());
    for (int i = 0; i < e->ColumnCount(); ++i) {
      const cColumn& c = e->columns[i];
      // Key columns form a prefix of the column list: with primaryKeyCount 2, columns 0 and 1
      // carry the flag and column 2 must not.
      ASSERT_EQ((c.flags & COL_PRIMARY_KEY) != 0, i < e->primaryKeyCount) << e->tableName;
      // The pointer kept in the column must equal a fresh lookup by id, which exposes a pointer to
      // a freed attribute.
      ASSERT_EQ(c.attribute, FindAttribute(c.attributeId));
      ASSERT_GE(c.sourceCount, 0);
      ASSERT_LE(c.sourceCount, MAX_COLUMN_SOURCES);
    }
    if (const cIndex* pk = e->primaryKeyIndex) {
      ASSERT_EQ(FindIndex(pk->id), pk);
      // The index mirrors the key in order, but a key longer than MAX_INDEX_COLUMNS is mirrored
      // only by its first columns.
      ASSERT_EQ(pk->columnCount, std::min<int>(e->primaryKeyCount, MAX_INDEX_COLUMNS));
      for (int i = 0; i < pk->columnCount; ++i)
        ASSERT_EQ(pk->columns[i], e->columns[i].attributeId);
    }
  }
  for (const cIndex* index : gModel.indexes)
    if (index->flags & IDX_PRIMARY) {
      ASSERT_TRUE(EntityExists(index->tableId));
    }
  for (const cRelationship* r : gModel.relationships) {
    const cEntity* p = FindEntity(r->parentEntityId);
    const cEntity* c = FindEntity(r->childEntityId);
    ASSERT_TRUE(p && c);
    if (r->IsSelfJoin()) continue;
    // A child close to the column limit, or with a column whose source list is full, may have had
    // no room for a propagated key, so nothing can be demanded of it.
    bool saturated = c->ColumnCount() >= MAX_ENTITY_COLUMNS - 10;
    for (const cColumn& col : c->columns)
      saturated = saturated || col.sourceCount == MAX_COLUMN_SOURCES;
    if (saturated) continue;
    // Each key column of the parent must be recorded in some child column as a source, identified
    // by relationship id and attribute id together.
    for (int k = 0; k < p->primaryKeyCount; ++k) {
      bool found = false;
      for (const cColumn& col : c->columns)
        found = found || col.FindSource(r->id, p->columns[k].attributeId) >= 0;
      ASSERT_TRUE(found) << r->name;
    }
  }
}
}  // namespace

class RandomOpsTest : public ModelTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(RandomOpsTest, InvariantsHold) {
  std::mt19937 rng(GetParam());
  // Taking the remainder of the raw generator output keeps a seed's sequence the same on every
  // standard library, which the standard distributions do not promise. With n of 0 it draws
  // nothing and gives 0.
  auto pick = [&](int n) {
    return n <= 0 ? 0 : static_cast<int>(rng() % static_cast<unsigned>(n));
  };
  auto anyEntity = [&]() { return gModel.entities.At(pick(gModel.entities.Count())); };
  for (int i = 0; i < 12; ++i) MakeAttribute("A" + std::to_string(i));
  for (int step = 0; step < 600; ++step) {
    // Operations listed under two cases come up twice as often. ClearModel needs a second draw and
    // runs about once in 440 steps, so models have time to grow.
    switch (pick(11)) {
      case 0:
      case 1:
        MakeEntity("E" + std::to_string(step));
        break;
      case 2:
      case 3:
        if (cEntity* e = anyEntity()) {
          int16_t a = static_cast<int16_t>(1 + pick(14));  // some ids are not in the repository
          if (!e->HasColumn(a)) e->AddColumn(a, static_cast<uint16_t>(pick(16) & ~COL_FOREIGN_KEY));
        }
        break;
      case 4:
        if (cEntity* e = anyEntity()) {
          // Reaches one place beyond either end: with 3 columns the range is -1 to 3, so positions
          // outside the list are tried as well.
          int pos = pick(e->ColumnCount() + 2) - 1;
          // The foreign-key bit belongs to the relationships, so an edit by hand carries over what
          // the column has.
          uint16_t keep =
              pos >= 0 && pos < e->ColumnCount() ? e->columns[pos].flags & COL_FOREIGN_KEY : 0;
          e->SetColumnFlags(pos, static_cast<uint16_t>((pick(16) & ~COL_FOREIGN_KEY) | keep));
        }
        break;
      case 5:
        if (cEntity* e = anyEntity()) {
          int pos = pick(e->ColumnCount() + 1);
          // A foreign-key column goes only with its relationship; a position just past the end is
          // passed on deliberately.
          if (pos >= e->ColumnCount() || !(e->columns[pos].flags & COL_FOREIGN_KEY))
            e->RemoveColumn(pos);
        }
        break;
      case 6:
      case 7: {
        cEntity* p = anyEntity();
        cEntity* c = pick(6) == 0 ? p : anyEntity();
        if (!p || !c) break;
        // CheckNoCycle refuses an entity paired with itself, so self-joins take their own way.
        if (p == c)
          MakeSelfJoin(p);
        else if (CheckNoCycle(p->id, c->id))
          MakeRelationship(p, c, pick(2), pick(2), static_cast<int16_t>(pick(3)));
        break;
      }
      case 8:
        DeleteRelationship(gModel.relationships.At(pick(gModel.relationships.Count())));
        break;
      case 9:
        if (pick(4) == 0)
          DeleteEntity(anyEntity());
        else if (cEntity* e = anyEntity())
          if (cIndex* ix = CreateIndex(gModel.nextIndexId, "IX", e->id,
                                       static_cast<int16_t>(pick(2) * IDX_UNIQUE)))
            if (e->ColumnCount() > 0)
              ix->AddIndexColumn(e->columns[pick(e->ColumnCount())].attributeId,
                                 static_cast<int16_t>(pick(2)));
        break;
      case 10:
        if (pick(40) == 0) ClearModel();
        break;
    }
    CheckInvariants(step);
    if (HasFatalFailure()) return;
    // Whatever the editing made, its model file passes the reader and reads
    // back to the same bytes.
    if (step % 50 == 49) {
      // Twelve times in 600 steps, at steps 49, 99 and so on to 599. The model must be emptied
      // before reading, and the following steps go on editing the model that was read back.
      const std::string bytes = BuildModelFile();
      static cModelFileReader reader;
      ClearModel();
      ASSERT_TRUE(ReadModelBytes(reader, bytes.data(), bytes.size(), false)) << reader.error;
      ASSERT_EQ(BuildModelFile(), bytes);
    }
  }
}

// The upper end is excluded, so the seeds are 1 to 24.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomOpsTest, ::testing::Range(1u, 25u));
