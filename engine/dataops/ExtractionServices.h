// The data operation services of the zone extractions (stream zones,
// iso-surfaces, slices): the action layer's calls passed on.
#pragma once

struct DataOperationServices_s;

void AddExtractionServices(DataOperationServices_s &S);
