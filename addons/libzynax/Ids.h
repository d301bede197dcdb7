// The ids by which engine addresses cross to automation clients: sets and
// string lists (handles), engine texts, callbacks. Each is a 32-bit id of
// the platform's one id table; a wrong-kind or dead id reaches the engine
// as a handle that no engine registry holds, so the engine refuses it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace ax {

// The engine handle an id stands for: NULL for 0, else the live handle or
// an address no registry holds.
void *HandleOfId(int32_t Id);
// The id of an engine handle the engine handed out (0 for NULL).
int32_t IdOfHandle(const void *Handle);
// The handle's id dies (the engine freed it).
void DropHandleId(int32_t Id);
// A number the engine takes as a number or as a handle: a live handle or
// text id as its address, anything else as the number.
intptr_t NumberOrHandle(int32_t Value);
// Value is a handle or text id whose engine object is gone: it stands for
// nothing the engine could take, as a number or as an address.
bool IsDeadHandleOrTextId(int32_t Value);
// The client's function a callback id stands for; NULL for an unknown id.
void (*CallbackOfId(int32_t Id))();
// Engine texts handed out by address.
int32_t IdOfText(char *Text);
char *TextOfId(int32_t Id);

// Raw engine values by address (a zone's variable or node map): the block
// is found again at each use through Locate, and the id serves only while
// the block has the same address and size.
struct RawBlock {
  void *Address;
  size_t Bytes;
};
using RawBlockLocator = std::function<std::optional<RawBlock>()>;
int32_t IdOfRawBlock(const RawBlock &Block, RawBlockLocator Locate);
std::optional<RawBlock> RawBlockOfId(int32_t Id);

} // namespace ax
