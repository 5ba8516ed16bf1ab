// cPooled: records of one kind allocated from a free list of their own.
//
// Reading a model file creates tens of thousands of records and emptying the
// model frees them again; taking them from blocks kept for the kind costs a
// pointer swap instead of a trip through the general heap. Memory of freed
// records is kept for the next ones (the tables' capacities bound how much).
// The model store is used from one thread only, and so is the pool.
// Under AddressSanitizer the pool works the same, and every slot that holds
// no record is poisoned, so that a use after destruction is still found
// until the slot is handed out again.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "model/address_sanitizer.h"

template <class T>
struct cPooled {
  static void* operator new(std::size_t size) {
    static_assert(sizeof(T) >= sizeof(cFree), "a free slot holds the link to the next");
    if (size == sizeof(T)) {
      cFree*& head = Head();
      if (!head) Grow();
      cFree* slot = head;
      UnpoisonMemory(slot, sizeof(T));
      head = slot->next;
      // The next record's memory is fetched while this one is being filled.
      if (head)
        for (std::size_t at = 0; at < sizeof(T); at += 64)
          __builtin_prefetch(reinterpret_cast<char*>(head) + at, 1);
      return slot;
    }
    return ::operator new(size);
  }

  static void operator delete(void* p, std::size_t size) {
    if (!p) return;
    if (size == sizeof(T)) {
      cFree* slot = static_cast<cFree*>(p);
      slot->next = Head();
      Head() = slot;
      PoisonMemory(slot, SLOT_SIZE);
      return;
    }
    ::operator delete(p);
  }

 private:
  struct cFree {
    cFree* next;
  };
  static constexpr std::size_t BLOCK_RECORDS = 256;
  static constexpr std::size_t SLOT_SIZE = (sizeof(T) + alignof(std::max_align_t) - 1) /
                                           alignof(std::max_align_t) * alignof(std::max_align_t);

  static cFree*& Head() {
    static cFree* head = nullptr;
    return head;
  }

  // Blocks are never given back; they stay reachable from here. The list is
  // never destroyed, so records may still come and go while the program ends.
  static void Grow() {
    static std::vector<void*>* blocks = new std::vector<void*>();
    char* block = static_cast<char*>(::operator new(SLOT_SIZE* BLOCK_RECORDS));
    blocks->push_back(block);
    cFree*& head = Head();
    for (std::size_t i = BLOCK_RECORDS; i-- > 0;) {
      cFree* slot = reinterpret_cast<cFree*>(block + i * SLOT_SIZE);
      slot->next = head;
      head = slot;
    }
    PoisonMemory(block, SLOT_SIZE * BLOCK_RECORDS);
  }
};

// cSpares: records of one kind taken out of their table, kept whole for the
// next ones made, with the memory their texts and lists hold. Emptying the
// model and reading a file bring whole tables through here, and a text or
// list refilled within its room needs no allocation. At most LIMIT are kept.
// A record taken back is not reset: its maker sets every member. Under
// AddressSanitizer a kept record is poisoned until it is taken back, so that
// a use of it through an old pointer is found.
template <class T, std::size_t LIMIT>
class cSpares {
 public:
  static void Keep(std::unique_ptr<T> record) {
    std::vector<std::unique_ptr<T>>& spares = List();
    if (record && spares.size() < LIMIT) {
      if (spares.capacity() == 0) spares.reserve(LIMIT);
      PoisonMemory(record.get(), sizeof(T));
#ifdef KDM_ADDRESS_SANITIZER
      // The leak check skips poisoned memory and would report the texts and
      // lists a kept record owns: the records are made readable before it.
      // The check's own exit handler is registered before main; exit handlers
      // run last first, so this one runs ahead of it.
      static const bool readableAtExit = std::atexit(&UnpoisonKept) == 0;
      (void)readableAtExit;
#endif
      spares.push_back(std::move(record));
    }
  }

  // A kept record as it was kept, or a new default-initialized one.
  static std::unique_ptr<T> Take() {
    std::vector<std::unique_ptr<T>>& spares = List();
    if (spares.empty()) return std::unique_ptr<T>(new T);
    std::unique_ptr<T> record = std::move(spares.back());
    spares.pop_back();
    UnpoisonMemory(record.get(), sizeof(T));
    return record;
  }

 private:
  static void UnpoisonKept() {
    for (const std::unique_ptr<T>& record : List()) UnpoisonMemory(record.get(), sizeof(T));
  }

  // Never destroyed, like the pool's blocks.
  static std::vector<std::unique_ptr<T>>& List() {
    static auto* list = new std::vector<std::unique_ptr<T>>();
    return *list;
  }
};
