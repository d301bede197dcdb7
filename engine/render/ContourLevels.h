// The contour levels of the current frame: the ascending, distinct level
// values kept in Frame_s::LevelValues (their count in GlobalContour), made
// evenly over the data, edited by the level actions, and the flood band
// floors that flooding reads. Level counts are held in 32 bits and every
// total is checked against MaxNumContourLevels before memory is touched.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>
#include <vector>

enum ContourLevelAction_e : int32_t {
  ContourLevel_Add = 0,
  ContourLevel_New = 1,
  ContourLevel_DeleteRange = 2,
  ContourLevel_Reset = 3,
  ContourLevel_DeleteNearest = 4
};

// The floors of the bands the data reach, ascending; with the flag set
// entry 0 is the floor of the band below the first level.
extern std::vector<double> FloodBandFloors;
extern int32_t NumFloodBandFloors;
extern int16_t FloodBandsStartBelowFirstLevel;

// The largest level count the counts can hold: MaxNumContourLevels clamped
// to 1..32767 (the frame's NumLevels is 16 bits).
int32_t ContourLevelLimit();

// Count levels spread evenly, never touching the ends: level i = min +
// (i + 1) (max - min) / (n + 1); one level is the middle. Count 0 keeps the
// current count; with none, nothing happens. The range is the contour
// variable's unless given.
void NewContourLevels(int32_t Count, Boolean_t UseMin, double Min, Boolean_t UseMax, double Max);
// Replaces the current frame's levels (ascending, distinct), their count
// kept in GlobalContour.
void SetContourLevelValues(std::vector<double> Values);
// Inserts Value in order; its index, or -1 when it is a level already.
int32_t InsertContourLevel(double Value);
// The index of the level nearest Value (ties: the lower); 0 without levels.
int32_t NearestContourLevel(double Value);
// The significant digits with which the contour labels and the legend
// write the current frame's levels (in the automatic format): enough to
// read every level as it is and apart from its neighbours.
int32_t ContourLevelDigits();

// Candidate level sets for the range dialog; they change nothing. FALSE
// after the message "Invalid value for Min, Max or Delta" or "Invalid value
// for Min, Max or NumLevels".
Boolean_t LevelsFromMinMaxDelta(double Min, double Max, double Delta, std::vector<double> *Values);
Boolean_t LevelsFromMinMaxCount(double Min, double Max, int32_t Count, std::vector<double> *Values);
Boolean_t LevelsFromMinMaxCountLog(double Min, double Max, int32_t Count,
                                   std::vector<double> *Values);

// Makes Var the current frame's contour variable with a new level set
// (the current count, or the default count for a first variable).
void SetContourVariable(int16_t Var);
// Fills the flood band floors for the current frame.
void BuildFloodBandFloors();

// The current frame's cached contour-variable range (recomputed when stale).
void GetContourVarRange(double *Min, double *Max);

// The floor list back to empty (tests).
void ResetContourLevels();
