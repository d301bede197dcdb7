// Typed handle tables: every handle the platform gives out (device contexts,
// GDI objects, and the window system's own) is an opaque nonzero 32-bit id
// from one of these. A stale id (its slot freed, or freed and reused) and an
// id of another kind find nothing, so calls with them fail cleanly.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace gdi {

// Id layout:  bits 31..28 kind | bits 27..20 generation | bits 19..0 slot
//
// The kinds in use. The window system numbers its own kinds from 8.
enum class HandleKind : uint32_t {
  DeviceContext = 1,
  Pen = 2,
  Brush = 3,
  Font = 4,
  Bitmap = 5,
  Region = 6,
};

inline HandleKind KindOfHandle(uint32_t Id) {
  return static_cast<HandleKind>(Id >> 28);
}

// Holds shared items by id. Freed slots are reused oldest first, and each
// reuse advances the slot's generation, so an old id stays stale for as long
// as possible (256 reuses of the same slot).
template <class T>
class HandleTable {
public:
  static constexpr uint32_t SlotBits = 20;
  static constexpr uint32_t MaxSlots = 1u << SlotBits;

  explicit HandleTable(HandleKind Kind) : m_kind(static_cast<uint32_t>(Kind)) {}

  // The new item's id, or 0 when the table is full.
  uint32_t Add(std::shared_ptr<T> Item) {
    uint32_t Slot;
    if (!m_free.empty()) {
      Slot = m_free.front();
      m_free.pop_front();
    } else {
      if (m_slots.size() >= MaxSlots)
        return 0;
      Slot = static_cast<uint32_t>(m_slots.size());
      m_slots.emplace_back();
    }
    m_slots[Slot].Item = std::move(Item);
    return MakeId(Slot, m_slots[Slot].Generation);
  }

  // The item of a live id of this table's kind, else null.
  T *Find(uint32_t Id) const {
    const Entry *E = EntryOf(Id);
    return E ? E->Item.get() : nullptr;
  }
  std::shared_ptr<T> Share(uint32_t Id) const {
    const Entry *E = EntryOf(Id);
    return E ? E->Item : nullptr;
  }

  // Frees the id; FALSE when it was not live.
  bool Remove(uint32_t Id) {
    if (!EntryOf(Id))
      return false;
    Entry &E = m_slots[Id & (MaxSlots - 1)];
    E.Item.reset();
    E.Generation = static_cast<uint8_t>(E.Generation + 1);
    m_free.push_back(Id & (MaxSlots - 1));
    return true;
  }

  // Calls Fn(id, item) for every live item.
  template <class Fn>
  void ForEach(Fn &&Visit) const {
    for (uint32_t Slot = 0; Slot < m_slots.size(); ++Slot)
      if (m_slots[Slot].Item)
        Visit(MakeId(Slot, m_slots[Slot].Generation), *m_slots[Slot].Item);
  }

private:
  struct Entry {
    std::shared_ptr<T> Item;
    uint8_t Generation = 0;
  };

  uint32_t MakeId(uint32_t Slot, uint8_t Generation) const {
    return (m_kind << 28) | (static_cast<uint32_t>(Generation) << SlotBits) | Slot;
  }
  const Entry *EntryOf(uint32_t Id) const {
    if ((Id >> 28) != m_kind)
      return nullptr;
    uint32_t Slot = Id & (MaxSlots - 1);
    if (Slot >= m_slots.size())
      return nullptr;
    const Entry &E = m_slots[Slot];
    if (!E.Item || E.Generation != ((Id >> SlotBits) & 0xFF))
      return nullptr;
    return &E;
  }

  uint32_t m_kind;
  std::vector<Entry> m_slots;
  std::deque<uint32_t> m_free;
};

} // namespace gdi
