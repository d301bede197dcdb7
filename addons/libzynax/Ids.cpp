// Ids of engine handles, texts and callbacks (see Ids.h).
#include "addons/libzynax/Ids.h"

#include "platform/com/ComRuntime.h"

#include <map>

namespace ax {

namespace {

// What a dead or wrong-kind id becomes: an address that is no set, string
// list or text of the engine, so the engine's registry check fails on it.
char NoEngineHandle[16];

struct RawBlockEntry {
  RawBlock Block;
  RawBlockLocator Locate;
};
std::map<int32_t, RawBlockEntry> RawBlocks;

} // namespace

void *HandleOfId(int32_t Id) {
  if (Id == 0)
    return nullptr;
  void *handle = com::AddressOfId(Id, com::IdKind::Handle);
  return handle ? handle : NoEngineHandle;
}

int32_t IdOfHandle(const void *Handle) {
  return com::IdForAddress(com::IdKind::Handle, const_cast<void *>(Handle));
}

void DropHandleId(int32_t Id) {
  if (com::AddressOfId(Id, com::IdKind::Handle))
    com::DropId(Id);
}

intptr_t NumberOrHandle(int32_t Value) {
  for (com::IdKind kind : {com::IdKind::Handle, com::IdKind::Text})
    if (void *address = com::AddressOfId(Value, kind))
      return reinterpret_cast<intptr_t>(address);
  return Value;
}

bool IsDeadHandleOrTextId(int32_t Value) {
  return com::IsDroppedId(Value, com::IdKind::Handle) || com::IsDroppedId(Value, com::IdKind::Text);
}

void (*CallbackOfId(int32_t Id))() {
  return com::NativeCallback(Id);
}

int32_t IdOfText(char *Text) {
  return com::IdForAddress(com::IdKind::Text, Text);
}

char *TextOfId(int32_t Id) {
  return static_cast<char *>(com::AddressOfId(Id, com::IdKind::Text));
}

int32_t IdOfRawBlock(const RawBlock &Block, RawBlockLocator Locate) {
  const int32_t id = com::IdForAddress(com::IdKind::RawBlock, Block.Address);
  if (id)
    RawBlocks[id] = {Block, std::move(Locate)};
  return id;
}

std::optional<RawBlock> RawBlockOfId(int32_t Id) {
  const auto found = RawBlocks.find(Id);
  if (found == RawBlocks.end() || !com::AddressOfId(Id, com::IdKind::RawBlock))
    return std::nullopt;
  const std::optional<RawBlock> now = found->second.Locate ? found->second.Locate() : std::nullopt;
  const RawBlock &was = found->second.Block;
  if (!now || now->Address != was.Address || now->Bytes != was.Bytes) {
    // Gone or moved: the id never serves again.
    com::DropId(Id);
    RawBlocks.erase(found);
    return std::nullopt;
  }
  return was;
}

} // namespace ax
