// Smoothing of one variable of one ordered zone, pass after pass: each free
// value is blended with the average of its neighbours, along the curve on a
// line zone and in the grid's own curvilinear metric (the index gradients
// of Derivatives.h) on IJ and IJK zones. The SmoothVariable action reaches
// it through the action layer's services.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include "engine/ZynTypes.h"

#include <cstdint>

// The SMOOTHBNDRYCOND values, what lies beyond the zone's boundary, are a
// BoundaryCondition_e (engine/addonapi/ZynAddOnTypes.h, shared with add-ons).

// Smooths variable Var of Zone (both 0-based) of the current frame's data
// set NumPasses times with Weight (0 keeps a value, 1 replaces it by the
// neighbour average). TRUE only when every pass was completed; a refusal
// changes nothing, while after an interrupt or an overflow the variable
// holds the result of the completed passes. Every failure is reported.
Boolean_t SmoothZoneVariable(int32_t Zone, int32_t Var, int32_t NumPasses, double Weight,
                             int32_t BoundaryCondition);
