// cPooled: records of one kind allocated from a free list of their own.
//
// Reading a model file creates tens of thousands of records and emptying the
// model frees them again; taking them from blocks kept for the kind costs a
// pointer swap instead of a trip through the general heap. Memory of freed
// records is kept for the next ones (the tables' capacities bound how much).
// The model store is used from one thread only, and so is the pool.
// Under AddressSanitizer records come from the normal heap, so that a use
// after destruction is still found.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "model/address_sanitizer.h"

template <class T>
struct cPooled {
  static void* operator new(std::size_t size) {
#ifndef KDM_ADDRESS_SANITIZER
    if (size == sizeof(T)) {
      cFree*& head = Head();
      if (!head) Grow();
      cFree* slot = head;
      head = slot->next;
      // The next record's memory is fetched while this one is being filled.
      if (head)
        for (std::size_t at = 0; at < sizeof(T); at += 64)
          __builtin_prefetch(reinterpret_cast<char*>(head) + at, 1);
      return slot;
    }
#endif
    return ::operator new(size);
  }

  static void operator delete(void* p, [[maybe_unused]] std::size_t size) {
    if (!p) return;
#ifndef KDM_ADDRESS_SANITIZER
    if (size == sizeof(T)) {
      cFree* slot = static_cast<cFree*>(p);
      slot->next = Head();
      Head() = slot;
      return;
    }
#endif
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
  }
};

// cSpares: records of one kind taken out of their table, kept whole for the
// next ones made, with the memory their texts and lists hold. Emptying the
// model and reading a file bring whole tables through here, and a text or
// list refilled within its room needs no allocation. At most LIMIT are kept.
// A record taken back is not reset: its maker sets every member. Under
// AddressSanitizer nothing is kept, so that a use after destruction is found.
template <class T, std::size_t LIMIT>
class cSpares {
 public:
  static void Keep([[maybe_unused]] std::unique_ptr<T> record) {
#ifndef KDM_ADDRESS_SANITIZER
    std::vector<std::unique_ptr<T>>& spares = List();
    if (record && spares.size() < LIMIT) {
      if (spares.capacity() == 0) spares.reserve(LIMIT);
      spares.push_back(std::move(record));
    }
#endif
  }

  // A kept record as it was kept, or a new default-initialized one.
  static std::unique_ptr<T> Take() {
    std::vector<std::unique_ptr<T>>& spares = List();
    if (spares.empty()) return std::unique_ptr<T>(new T);
    std::unique_ptr<T> record = std::move(spares.back());
    spares.pop_back();
    return record;
  }

 private:
  // Never destroyed, like the pool's blocks.
  static std::vector<std::unique_ptr<T>>& List() {
    static auto* list = new std::vector<std::unique_ptr<T>>();
    return *list;
  }
};
