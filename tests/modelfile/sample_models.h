// Models built through the model's own operations, shared by the file,
// generator and command-line tests.
#pragma once

#include <cstring>

#include "model/model.h"

// A fresh, empty model whose clock stands at the epoch (created "01.01.1970 00:00").
inline void StartEmptyModel() {
  SetFixedNow(0);
  ResetModel();
  ClearModel();
}

// The worked example of the script generator: CUSTOMER (CUST_ID key, NAME),
// ORDERS (ORDER_ID key, CUST_ID carried by the non-identifying REL_1) and the
// index IX_ORD_CUST on ORDERS (CUST_ID ASC); both add-in texts empty.
inline void BuildWorkedExample(int32_t server) {
  StartEmptyModel();
  gModel.stamp.server = server;
  std::strcpy(gModel.stamp.project, "Shop");
  std::strcpy(gModel.stamp.version, "1.0");
  std::strcpy(gModel.stamp.author, "A. Author");
  std::strcpy(gModel.stamp.company, "Kor");
  std::strcpy(gModel.stamp.modified, "02.01.1970 10:30");
  CreateAttribute(1, 0, "Customer id", "CUST_ID", 22, 0, 0, "");
  CreateAttribute(2, 0, "Name", "NAME", 7, 30, 0, "Customer name");
  CreateAttribute(3, 0, "Order id", "ORDER_ID", 22, 0, 0, "");
  cEntity* customer = CreateEntity(10001, "Customer", "CUSTOMER", 10, 20, "Buyers");
  customer->AddColumn(1, COL_PRIMARY_KEY | COL_NOT_NULL);
  customer->AddColumn(2, 0);
  cEntity* orders = CreateEntity(10002, "Order", "ORDERS", 200, 20, "");
  orders->AddColumn(3, COL_PRIMARY_KEY | COL_NOT_NULL);
  CreateRelationship(gModel.nextRelationshipId, 10001, 10002, -1, -1, 0, 0, ACTION_RESTRICT, "", "",
                     false);
  cIndex* index = CreateIndex(gModel.nextIndexId, "IX_ORD_CUST", 10002, 0);
  index->AddIndexColumn(1, 0);
}
