// cTable: one table of the model store.
//
// An ordered sequence of owned records with a fixed capacity and a `refused`
// flag. New records are appended; removing a record moves the last record into
// the freed position. Records are owned through stable pointers, so references
// held elsewhere (a column's attribute, an entity's primary-key index) survive
// any reordering. Each record keeps its own position in `tablePos` (-1 while it
// is not in a table) and the table keeps an index by id, so lookups and removal
// cost O(1). Ids are 16-bit; when several records share an id (possible only in
// a damaged file) lookups fall back to a scan and return the first in table
// order, as a plain scan would.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// An entry per 16-bit id slot (the id as an unsigned 16-bit number), in chunks
// of 256 slots, each made value-initialized when a slot of it is first asked
// for: a model uses a few narrow id ranges, and a range it never uses costs no
// memory. An entry does not move once made.
template <class E>
class cIdMap {
 public:
  E& operator[](std::size_t slot) {
    std::unique_ptr<E[]>& chunk = chunks_[(slot >> 8) & 0xFF];
    if (!chunk) chunk = std::make_unique<E[]>(256);
    return chunk[slot & 0xFF];
  }
  // The entry, or nullptr while its chunk has not been made.
  const E* Find(std::size_t slot) const {
    const E* chunk = chunks_[(slot >> 8) & 0xFF].get();
    return chunk ? chunk + (slot & 0xFF) : nullptr;
  }

 private:
  std::array<std::unique_ptr<E[]>, 256> chunks_;
};

template <class T>
class cTable {
 public:
  explicit cTable(int capacityLimit) : capacity(capacityLimit) {}
  cTable(const cTable&) = delete;
  cTable& operator=(const cTable&) = delete;

  const int capacity;
  int refused = 0;  // 1 when the last construction found the table full

  int Count() const { return static_cast<int>(records_.size()); }
  bool Full() const { return Count() >= capacity; }

  // The record at `pos`, or nullptr when the position is out of range.
  T* At(int pos) const {
    return pos >= 0 && pos < Count() ? records_[static_cast<std::size_t>(pos)].get() : nullptr;
  }

  // The first record in table order with this id, or nullptr.
  T* Find(int id) const {
    if (id < INT16_MIN || id > INT16_MAX) return nullptr;
    std::size_t slot = Slot(static_cast<int16_t>(id));
    const cIdEntry* entry = byId_.Find(slot);
    if (!entry || entry->count == 0) return nullptr;
    if (entry->count == 1) return entry->record;
    for (const auto& r : records_)
      if (r->id == id) return r.get();
    return nullptr;
  }
  int Position(int id) const {
    T* r = Find(id);
    return r ? r->tablePos : -1;
  }

  // Takes the record into the table. Clears `refused`, or sets it and gives the
  // record back untouched (ownership stays with the caller) when the table is full.
  std::unique_ptr<T> Enter(std::unique_ptr<T> record) {
    refused = 0;
    if (Full()) {
      refused = 1;
      return record;
    }
    record->tablePos = Count();
    Index(record.get());
    records_.push_back(std::move(record));
    return nullptr;
  }

  // Takes the record out of the table (the last record moves into its place)
  // and returns ownership; nullptr when the record is not in this table.
  std::unique_ptr<T> Remove(T* record) {
    if (!record || record->tablePos < 0 || record->tablePos >= Count() ||
        records_[static_cast<std::size_t>(record->tablePos)].get() != record)
      return nullptr;
    std::size_t pos = static_cast<std::size_t>(record->tablePos);
    std::unique_ptr<T> owned = std::move(records_[pos]);
    if (pos + 1 != records_.size()) {
      records_[pos] = std::move(records_.back());
      records_[pos]->tablePos = static_cast<int>(pos);
    }
    records_.pop_back();
    Unindex(owned.get());
    owned->tablePos = -1;
    return owned;
  }

  class iterator {
   public:
    using Inner = typename std::vector<std::unique_ptr<T>>::const_iterator;
    explicit iterator(Inner it) : it_(it) {}
    T* operator*() const { return it_->get(); }
    iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator!=(const iterator& other) const { return it_ != other.it_; }
    bool operator==(const iterator& other) const { return it_ == other.it_; }

   private:
    Inner it_;
  };
  iterator begin() const { return iterator(records_.begin()); }
  iterator end() const { return iterator(records_.end()); }

 private:
  static std::size_t Slot(int16_t id) { return static_cast<uint16_t>(id); }

  void Index(T* record) {
    cIdEntry& entry = byId_[Slot(record->id)];
    if (entry.count++ == 0) entry.record = record;
  }
  void Unindex(T* record) {
    cIdEntry& entry = byId_[Slot(record->id)];
    if (--entry.count == 1) {
      for (const auto& r : records_)
        if (r->id == record->id && r.get() != record) entry.record = r.get();
    }
  }

  struct cIdEntry {
    T* record = nullptr;  // the record of an id held once
    uint32_t count = 0;   // how many records hold the id
  };

  std::vector<std::unique_ptr<T>> records_;
  cIdMap<cIdEntry> byId_;
};
