// The sizes and node map of the current zone.
#include "engine/data/CurZoneDims.h"

#include <algorithm>

int32_t CurIMax = 0, CurJMax = 0, CurKMax = 0;
int32_t CurIJMax = 0;
int32_t CurIJKMax = 0;
int32_t CurIMaxM1 = 0, CurJMaxM1 = 0, CurKMaxM1 = 0;
int32_t CurIMaxM2 = 0, CurJMaxM2 = 0, CurKMaxM2 = 0;
int32_t CurNumPoints = 0;
NodeMap_pa CurNodeMap = nullptr;

namespace {

// Products of zone sizes as the context holds them. Ordered zones are kept
// within 2147483646 points when they are made, so only the meaningless
// products of finite-element zones can be larger; they stop at the limit
// rather than wrap.
int32_t SizeProduct(int64_t Product) {
  return int32_t(std::clamp<int64_t>(Product, INT32_MIN, MaxZonePoints));
}

} // namespace

void SetCurZoneDims(int32_t IMax, int32_t JMax, int32_t KMax, Boolean_t FiniteElement,
                    NodeMap_pa NodeMap) {
  CurIMax = IMax;
  CurJMax = JMax;
  CurKMax = KMax;
  CurIJMax = SizeProduct(int64_t(IMax) * JMax);
  CurIJKMax = SizeProduct(int64_t(IMax) * JMax * KMax);
  CurIMaxM1 = IMax - 1;
  CurJMaxM1 = JMax - 1;
  CurKMaxM1 = KMax - 1;
  CurIMaxM2 = IMax - 2;
  CurJMaxM2 = JMax - 2;
  CurKMaxM2 = KMax - 2;
  CurNumPoints = FiniteElement ? IMax : CurIJKMax;
  CurNodeMap = FiniteElement ? NodeMap : nullptr;
}

void ResetCurZoneDims() {
  CurIMax = CurJMax = CurKMax = 0;
  CurIJMax = CurIJKMax = 0;
  CurIMaxM1 = CurJMaxM1 = CurKMaxM1 = 0;
  CurIMaxM2 = CurJMaxM2 = CurKMaxM2 = 0;
  CurNumPoints = 0;
  CurNodeMap = nullptr;
}
