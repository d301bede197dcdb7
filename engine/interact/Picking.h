// Picking: the object under a point (a click, $!PICK ADD) replaces the
// selection, is added to it or removed from it (collecting), or the next
// object below the one picked before is picked (digging); and every object
// of the requested kinds inside a paper rectangle, or at all, is added
// ($!PICK ADDALL and ADDALLINRECT, the rubber band, Group Select).
#pragma once

#include "engine/ZynTypes.h"
#include "engine/action/PickActions.h"

// The request of a region pick; the rectangle in paper inches (its corners
// are put in order: X1 <= X2, Y1 <= Y2). In test mode the Select flags are
// outputs as well.
using PickAllSpec_t = PickSelectSpec_s;

// (X, Y) in screen units; Collecting and Digging are never both set.
void PickAtPosition(double X, double Y, Boolean_t Collecting, Boolean_t Digging);
// TRUE when at least one object qualified. With TestOnly nothing is added:
// a qualifying object sets its kind's Select flag, and nothing is reported.
Boolean_t PickAddAllInRect(Boolean_t TestOnly, PickAllSpec_t *Spec, Boolean_t All);
