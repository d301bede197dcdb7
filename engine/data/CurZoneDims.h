// The sizes and node map of the current zone, the part of the current-zone
// context (Lock.h) that follows a zone's shape alone. The data set sets it
// whenever it lays out a zone's sub-blocks, so it sits below the data set;
// making a zone current with its arrays is Lock.h's SetupCurZone.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/data/FieldData.h"

#include <cstdint>

// Sizes of the current zone. For a finite-element zone J and K are elements
// and nodes per element, and the products and last-cell values mean nothing.
extern int32_t CurIMax, CurJMax, CurKMax;
extern int32_t CurIJMax;                        // IMax x JMax
extern int32_t CurIJKMax;                       // IMax x JMax x KMax
extern int32_t CurIMaxM1, CurJMaxM1, CurKMaxM1; // last point indices
extern int32_t CurIMaxM2, CurJMaxM2, CurKMaxM2; // last cell indices
extern int32_t CurNumPoints;  // IMax for finite-element zones, IMax x JMax x KMax otherwise
extern NodeMap_pa CurNodeMap; // NULL for an ordered zone

// Sets every size value and the node map from a zone of IMax x JMax x KMax;
// NodeMap is kept only for a finite-element zone.
void SetCurZoneDims(int32_t IMax, int32_t JMax, int32_t KMax, Boolean_t FiniteElement,
                    NodeMap_pa NodeMap);

// Every size value to 0 and no node map.
void ResetCurZoneDims();
