// The interpolations, the triangulation, the point extractions and the
// finite-element boundary as the
// action layer's data operation services.
#pragma once

struct DataOperationServices_s;

// Fills the members of Services that these operations own.
void AddInterpolationServices(DataOperationServices_s &Services);
