// examples/shop.ker is the model file the program writes for a small web
// shop built through the model's own operations. This test keeps it so: it
// builds the shop again and compares the bytes. KDM_UPDATE_EXAMPLES=1 rewrites
// the example instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "model/model.h"
#include "modelfile/model_file.h"
#include "tests/support/files.h"
#include "tests/support/model_builders.h"

namespace fs = std::filesystem;

namespace {

// Builds the shop in an order that matters. Attributes come first and get ids 1 to 11, which the
// columns and indexes below use as bare numbers; entities get 10001 to 10004. A record inserted in
// the middle shifts the ids after it and changes the bytes of the example.
void BuildWebShop() {
  StartEmptyModel();
  cStamp& s = gModel.stamp;
  s.server = 2;
  s.SetStampText(s.project, "Web shop");
  s.SetStampText(s.version, "1.0");
  s.SetStampText(s.author, "Kor Data Modeller team");
  s.SetStampText(s.company, "Kor");
  // Fixed times keep the clock out of the file, so that the bytes are the same on every run.
  std::strcpy(s.created, "22.12.2026 09:00");
  std::strcpy(s.modified, "22.12.2026 09:30");
  s.SetPosition(620, 20);

  // The position in this list decides the id: CUSTOMER_ID is 1, ORDER_ID is 4 and PRODUCT_ID is 9.
  struct {
    const char* logical;
    const char* physical;
    int16_t type, length, decimals;
    const char* description;
  } attributes[] = {
      {"Customer id", "CUSTOMER_ID", 22, 0, 0, "Number of the customer"},
      {"Customer name", "CUSTOMER_NAME", 49, 60, 0, "Full name or company name"},
      {"E-mail", "EMAIL", 49, 120, 0, "Address for order confirmations"},
      {"Order id", "ORDER_ID", 22, 0, 0, ""},
      {"Order date", "ORDER_DATE", 11, 0, 0, "When the order was placed"},
      {"Status", "STATUS", 7, 1, 0, "N new, P paid, S shipped, C cancelled"},
      {"Line number", "LINE_NO", 40, 0, 0, "Position of the line within its order"},
      {"Quantity", "QUANTITY", 22, 0, 0, ""},
      {"Product id", "PRODUCT_ID", 22, 0, 0, ""},
      {"Product name", "PRODUCT_NAME", 49, 80, 0, ""},
      {"Unit price", "UNIT_PRICE", 15, 10, 2, "Price of one piece\r\nwithout VAT"},
  };
  for (const auto& a : attributes)
    CreateAttribute(gModel.nextAttributeId, 0, a.logical, a.physical, a.type, a.length, a.decimals,
                    a.description);
  const uint16_t KEY = COL_PRIMARY_KEY | COL_NOT_NULL;

  cEntity* customer = CreateEntity(gModel.nextEntityId, "Customer", "CUSTOMER", 20, 20,
                                   "People and companies that buy in the shop");
  // The first argument is an attribute id from the list above, so these three are CUSTOMER_ID,
  // CUSTOMER_NAME and EMAIL.
  customer->AddColumn(1, KEY);
  customer->AddColumn(2, COL_NOT_NULL);
  customer->AddColumn(3, 0);
  cEntity* orders = CreateEntity(gModel.nextEntityId, "Order", "ORDERS", 20, 220, "");
  orders->AddColumn(4, KEY);
  orders->AddColumn(5, COL_NOT_NULL);
  orders->AddColumn(6, COL_NOT_NULL | COL_WITH_DEFAULT);
  cEntity* product =
      CreateEntity(gModel.nextEntityId, "Product", "PRODUCT", 380, 20, "Goods on offer");
  product->AddColumn(9, KEY);
  product->AddColumn(10, COL_NOT_NULL);
  product->AddColumn(11, COL_NOT_NULL);
  cEntity* line = CreateEntity(gModel.nextEntityId, "Order line", "ORDER_LINE", 380, 220,
                               "One product in one order");
  // Only the line's own columns are added by hand. ORDER_ID and PRODUCT_ID arrive through the
  // relationships below.
  line->AddColumn(7, KEY);
  line->AddColumn(8, COL_NOT_NULL);

  // The nodes stand where the program placed them between their boxes, so that
  // opening the example changes nothing.
  CreateRelationship(gModel.nextRelationshipId, customer->id, orders->id, 110, 151, 0, 0,
                     ACTION_RESTRICT, "FK_ORDERS_CUSTOMER", "Every order has its customer", false);
  // The 1 after the node position makes this relationship identifying, so ORDER_ID joins the
  // primary key of ORDER_LINE. The other two pass 0 and give their child an ordinary foreign-key
  // column.
  CreateRelationship(gModel.nextRelationshipId, orders->id, line->id, 200, 260, 1, 0,
                     ACTION_CASCADE, "FK_LINE_ORDER", "Lines go with their order", false);
  CreateRelationship(gModel.nextRelationshipId, product->id, line->id, 466, 151, 0, 0,
                     ACTION_RESTRICT, "FK_LINE_PRODUCT", "", false);

  CreateIndex(gModel.nextIndexId, "IX_CUSTOMER_EMAIL", customer->id, IDX_UNIQUE)
      ->AddIndexColumn(3, 0);
  // Sorted by ORDER_DATE descending, then CUSTOMER_ID ascending. CUSTOMER_ID is a column of ORDERS
  // only since FK_ORDERS_CUSTOMER propagated it, which is why indexes follow relationships.
  cIndex* byDate = CreateIndex(gModel.nextIndexId, "IX_ORDERS_DATE", orders->id, 0);
  byDate->AddIndexColumn(5, 1);
  byDate->AddIndexColumn(1, 0);
  CreateIndex(gModel.nextIndexId, "IX_LINE_PRODUCT", line->id, 0)->AddIndexColumn(9, 0);

  gModel.addIn.beginText =
      "-- Web shop schema for Microsoft SQL Server\r\n-- written by Kor Data Modeller\r\n";
  gModel.addIn.endText = "-- end of the web shop schema\r\n";
}

}  // namespace

TEST(ExampleShop, ExampleIsWhatTheProgramWrites) {
  BuildWebShop();
  fs::path example = fs::path(KDM_SOURCE_DIR) / "examples" / "shop.ker";
  const char* update = std::getenv("KDM_UPDATE_EXAMPLES");
  // Only the exact value 1 rewrites the example; unset or set to something else, the test just
  // compares.
  if (update && std::strcmp(update, "1") == 0) {
    ASSERT_TRUE(WriteModelFile(example.string()));
    // Saving over an existing file keeps the old one as a .bak beside it, which would otherwise be
    // left in the source tree.
    fs::remove(fs::path(BackupName(example.string())));
  }
  // This also runs after a rewrite, and then checks that the file on disk holds what was built.
  EXPECT_EQ(ReadBytes(example), BuildModelFile());

  // The shop's keys propagated: ORDER_LINE is keyed by LINE_NO and ORDER_ID.
  const cEntity* line = FindEntity(10004);
  // The inherited ORDER_ID stands behind LINE_NO but ahead of QUANTITY, because key columns come
  // first in the column list.
  ASSERT_EQ(line->primaryKeyCount, 2);
  std::string keys;
  line->AppendPrimaryKeyList(keys);
  EXPECT_EQ(keys, "LINE_NO,ORDER_ID");
  // Two columns of its own, LINE_NO and QUANTITY, and two propagated ones, ORDER_ID and
  // PRODUCT_ID.
  EXPECT_EQ(line->ColumnCount(), 4);
  // Leaves the clock running for whatever test comes next in this process.
  SetFixedNow(std::nullopt);
}
