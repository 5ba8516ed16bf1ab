// The pool, the spares and the script arena under AddressSanitizer: memory
// they keep for reuse or have not handed out is poisoned, so that a touch of
// it ends the program with a report. Each case also touches memory that is
// handed out, which must not be reported. Built in the sanitizer build only.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "model/address_sanitizer.h"
#include "model/pool.h"
#include "reverse_test_util.h"

#ifdef KDM_ADDRESS_SANITIZER

namespace {

// Reads one byte; volatile, so that the read is made.
void Touch(const void* memory) {
  (void)*static_cast<const volatile char*>(memory);
}

// Touches the memory in a child process that ends normally if no report stops it.
void TouchAndExit(const void* memory) {
  Touch(memory);
  std::exit(0);
}

const char* const kPoisoned = "AddressSanitizer: use-after-poison";

struct cSampleRecord : cPooled<cSampleRecord> {
  int64_t first = 1;
  int64_t second = 2;
  std::string text = "sample";
};

struct cSampleSpare {
  int64_t value = 0;
  std::string text;
};
using cSampleSpares = cSpares<cSampleSpare, 4>;

TEST(AllocatorDeathTest, PoolSlotIsPoisonedOnceFreed) {
  auto* record = new cSampleRecord();
  const void* memory = record;
  EXPECT_EXIT(TouchAndExit(memory), ::testing::ExitedWithCode(0), "") << "a live record";
  delete record;
  EXPECT_DEATH(Touch(memory), kPoisoned) << "a freed slot";
  auto* again = new cSampleRecord();
  ASSERT_EQ(static_cast<const void*>(again), memory) << "the pool reuses the last freed slot";
  EXPECT_EXIT(TouchAndExit(memory), ::testing::ExitedWithCode(0), "") << "a slot handed out again";
  delete again;
}

TEST(AllocatorDeathTest, KeptSpareIsPoisonedUntilTaken) {
  auto spare = std::make_unique<cSampleSpare>();
  spare->text = "kept";
  const cSampleSpare* memory = spare.get();
  cSampleSpares::Keep(std::move(spare));
  EXPECT_DEATH(Touch(memory), kPoisoned) << "a kept record";
  std::unique_ptr<cSampleSpare> taken = cSampleSpares::Take();
  ASSERT_EQ(taken.get(), memory);
  EXPECT_EQ(taken->text, "kept") << "a spare comes back as it was kept";
}

TEST(AllocatorDeathTest, ArenaPoisonsAroundItsPieces) {
  cScriptTree root(NewScriptNode());
  cScriptNode* table = AppendNode(root.get(), NODE_TABLE, "ORDERS");
  const char* end = table->text.data() + table->text.size();
  EXPECT_EXIT(TouchAndExit(end), ::testing::ExitedWithCode(0), "") << "the NUL after the text";
  EXPECT_DEATH(Touch(end + 1), kPoisoned) << "a byte past the piece";
  // Where the next piece would begin if pieces were packed.
  const char* next = end + 1 + (-reinterpret_cast<uintptr_t>(end + 1) & (alignof(cScriptNode) - 1));
  EXPECT_DEATH(Touch(next), kPoisoned) << "the gap after the piece";
  // The root's child list follows the node; a block holds 32 KiB.
  EXPECT_DEATH(Touch(end + 1024), kPoisoned) << "memory not handed out yet";
}

TEST(AllocatorDeathTest, MovedChildListIsPoisoned) {
  cScriptTree root(NewScriptNode());
  cScriptNode* table = AppendNode(root.get(), NODE_TABLE, "T");
  AppendNode(table, NODE_COLUMN, "A");
  cScriptNode* const* old = table->Children().data();
  EXPECT_EXIT(TouchAndExit(old), ::testing::ExitedWithCode(0), "") << "the list in use";
  for (int i = 0; i < 16; ++i) AppendNode(table, NODE_COLUMN, "C" + std::to_string(i));
  ASSERT_NE(table->Children().data(), old) << "the list has moved";
  EXPECT_DEATH(Touch(old), kPoisoned) << "the list it outgrew";
}

TEST(AllocatorDeathTest, NodeOfAFreedTreeIsReported) {
  cScriptNode* root = NewScriptNode();
  cScriptNode* table = AppendNode(root, NODE_TABLE, "T");
  FreeScriptTree(root);
  EXPECT_DEATH(Touch(table), "AddressSanitizer: heap-use-after-free");
}

}  // namespace

#endif  // KDM_ADDRESS_SANITIZER
