// The 3D view and vector actions and the two animations with options of
// their own (IJK blanking and streamtraces), with the option parsers of
// their macro commands.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

// Axis: a ROTATE operation value (X, Y, Z, PSI, THETA, ALPHA, TWIST, ...);
// Angle in degrees.
Boolean_t Action_Rotate(int32_t Axis, double Angle);
Boolean_t Action_Reset3DAxes();
Boolean_t Action_Reset3DScaleFactors();
Boolean_t Action_Reset3DOrigin();
Boolean_t Action_ResetVectorLength();
// Fractions: IMINFRACT, JMINFRACT, KMINFRACT, IMAXFRACT, JMAXFRACT,
// KMAXFRACT, then the same four six for the end of the animation.
Boolean_t Action_AnimateIJKBlanking(const double Fractions[12], int32_t NumSteps,
                                    Boolean_t CreateMovieFile, const char *FileName);
Boolean_t Action_AnimateStreamtraces(int32_t StepsPerCycle, int32_t NumCycles,
                                     Boolean_t CreateMovieFile, const char *FileName);

Boolean_t ParseRotateCommand(const char **Cursor, int32_t Line, const char *CommandText);
Boolean_t ParseAnimateIJKBlankingCommand(const char **Cursor, int32_t Line,
                                         const char *CommandText);
Boolean_t ParseAnimateStreamCommand(const char **Cursor, int32_t Line, const char *CommandText);
