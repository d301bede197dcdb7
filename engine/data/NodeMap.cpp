// Finite-element connectivity blocks: allocation with the element type's
// nodes per element, and the copy between maps of the same shape. The
// layout is in FieldData.h.
#include "engine/data/FieldData.h"

#include "engine/base/ErrorReport.h"

#include <algorithm>
#include <cstring>

namespace {

// Creates and copies connectivity blocks, each a single malloc allocation with a NodeMap_s header
// followed directly by the 32-bit node numbers. AllocNodeMap checks the request, fills the header
// and registers the address, but leaves the node numbers unset for the caller or CopyNodeMap to
// fill.
constexpr int64_t MaxBlockSize = 2147483646;
constexpr int64_t MinNodeMapBlockSize = 20;

int32_t *NodesAt(NodeMap_pa NodeMap) {
  return reinterpret_cast<int32_t *>(reinterpret_cast<unsigned char *>(NodeMap) +
                                     sizeof(NodeMap_s));
}

} // namespace

int16_t GetPtsPerElement(int32_t ElementType) {
  switch (ElementType) {
  case ZoneType_FETriangle:
    return 3;
  case ZoneType_FEBrick:
    return 8;
  // Any type not listed gets 4 nodes as well, so an unknown type is not rejected here.
  default:
    return 4;
  }
}

NodeMap_pa AllocNodeMap(int32_t NumElements, int32_t ElementType, int32_t StorageKind,
                        Boolean_t ShowErr) {
  if (StorageKind != NodeMapStorageKind) {
    ReportError("Internal Error - Illegal Node Map Alloc");
    return nullptr;
  }
  const int16_t ptsPerElement = GetPtsPerElement(ElementType);
  // Worked out in 64 bits: 100,000,000 bricks need 4 * 100,000,000 * 8 = 3,200,000,000 bytes,
  // which would overflow an int32 before the limit test could refuse it.
  const int64_t blockSize = std::max<int64_t>(
      int64_t(sizeof(NodeMap_s)) + 4 * int64_t(NumElements) * ptsPerElement, MinNodeMapBlockSize);
  void *block = nullptr;
  // A negative count or a size at the limit skips malloc and takes the same failure path as
  // exhausted memory. Zero elements still yield a valid block.
  if (NumElements >= 0 && blockSize < MaxBlockSize)
    block = std::malloc(size_t(blockSize));
  if (!block) {
    if (ShowErr)
      ReportError("Cannot allocate enough memory for this operation.");
    return nullptr;
  }
  auto *nodeMap = static_cast<NodeMap_pa>(block);
  nodeMap->NumElements = NumElements;
  nodeMap->ElementType = ElementType;
  nodeMap->PtsPerElement = ptsPerElement;
  nodeMap->StorageKind = StorageKind;
  RegisterRef(RefKind_NodeMap, nodeMap); // add-ons hand node maps back by address
  return nodeMap;
}

int32_t *GetNodeMapNodesPtr(NodeMap_pa NodeMap) {
  return NodesAt(NodeMap);
}
const int32_t *GetNodeMapNodesPtr(const NodeMap_s *NodeMap) {
  return NodesAt(const_cast<NodeMap_pa>(NodeMap));
}

void CopyNodeMap(NodeMap_pa Dest, const NodeMap_s *Source) {
  // A mismatch or an empty source returns silently with Dest untouched. Equal counts and types
  // keep the copy within Dest's block.
  const Boolean_t sameShape = Source->NumElements > 0 && Source->ElementType != 0 &&
                              Dest->NumElements == Source->NumElements &&
                              Dest->ElementType == Source->ElementType &&
                              Dest->StorageKind == Source->StorageKind;
  if (!sameShape)
    return;
  if (Source->StorageKind != NodeMapStorageKind) {
    ReportError("Internal Error - Illegal Node Map Copy");
    return;
  }
  // Copies only the node numbers, 120 bytes for 10 triangles; Dest keeps its own header.
  std::memcpy(NodesAt(Dest), GetNodeMapNodesPtr(Source),
              size_t(4 * int64_t(Source->NumElements) * Source->PtsPerElement));
}
