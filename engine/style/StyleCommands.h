// The handlers of the SetValue majors: the global style (PAPER ..
// GLOBALFRAME), the text and geometry defaults, and every major of the
// current frame (frame mode, zones, layers, layout, zone, contour, vector,
// scatter, XY, blanking, streamtrace, axis, 3D view and XY-map styles).
#pragma once

#include "engine/base/Set.h"
#include "engine/framecore/FrameCore.h"
#include "engine/style/RecordLine.h"
#include "engine/settings/StyleCore.h"

// Installs the handler of every major into SetValue.
void InstallStyleCommandHandlers();

SetValueReturnCode_e SetGlobalValue(const SetValueCall_s &Call);
SetValueReturnCode_e SetFrameValue(const SetValueCall_s &Call);

// One attribute of a text or geometry template: Parent is the keyword
// above Keyword (for messages), Next the X/Y, FONT .. or BOXTYPE .. level
// below XYPOS, TEXTSHAPE and BOX.
SetValueReturnCode_e SetTextRecordValue(const SetValueCall_s &Call, DefaultTextStyle_s *Text,
                                        int32_t Level);
SetValueReturnCode_e SetGeomRecordValue(const SetValueCall_s &Call, DefaultGeomStyle_s *Geom,
                                        int32_t Level);
// A word of the position coordinate system; only GRID and FRAME are
// accepted. Does not store.
SetValueReturnCode_e AssignPositionCoordSys(ArbParam_t NewSystem, int32_t OldSystem);

// Adds XY-maps to Frame until the map of the highest member of Maps
// exists; FALSE with "Error creating New XYMap".
Boolean_t EnsureXYMapsExist(Frame_s *Frame, const Set_s *Maps);

// Offers to switch a layer on when one of its objects is shown while the
// layer is off.
void OfferLayerActivation(Boolean_t Value, int32_t Major, int32_t Keyword, const char *Name,
                          Boolean_t LayerShown);
