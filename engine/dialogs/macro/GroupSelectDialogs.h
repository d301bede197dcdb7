// Picking many objects of the current frame at once: Group Select (121),
// opened by a dragged selection rectangle with the kinds found inside it on
// offer, and Select All (122) from the Edit menu, which picks every object
// of the chosen kinds wherever it lies. Both fill one request and hand it to
// the pick action.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/interact/Picking.h"

using PickAllRequest_t = PickAllSpec_t;

// The request both dialogs fill; it keeps its values between launches.
extern PickAllRequest_t PickAllRequest;

// Every kind and filter flag off; colour White, geometry type polyline, the
// first font and dashed lines. The rectangle stays.
void ResetPickAllRequest();

// The rectangle in paper inches, X1 <= X2 and Y1 <= Y2. Opens Group Select
// when at least one object lies inside; otherwise nothing happens.
void LaunchGroupSelectDialog(double X1, double Y1, double X2, double Y2);

void GroupSelectDialogCallback(int32_t Event);
void SelectAllDialogCallback(int32_t Event);

void InstallGroupSelectDialogs();
