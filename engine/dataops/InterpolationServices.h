// The interpolations, the triangulation and the point extractions as the
// action layer's data operation services.
#pragma once

struct DataOperationServices_s;

// Fills the members of Services that these operations own.
void AddInterpolationServices(DataOperationServices_s &Services);
