// Basic types shared by every module of the engine.
//
// Inside the engine a truth value is a plain bool; at the C interfaces that
// add-ons and the host call it is one byte (ZynBoolean_t).
#pragma once

#include <cstdint>

using Boolean_t = bool;
using ZynBoolean_t = uint8_t;
using ArbParam_t = intptr_t;
using LgIndex_t = int32_t;
using SmInteger_t = int16_t;
using Byte_t = uint8_t;

// The kind of an object in the pick list (and of what a hit test finds);
// 0 is no object.
enum PickObjects_e : int32_t {
  PickObject_None = 0,
  PickObject_Frame = 1,
  PickObject_Axis = 2,
  PickObject_ThreeDOrientationAxis = 3,
  PickObject_Geom = 4,
  PickObject_Text = 5,
  PickObject_ContourLegend = 6,
  PickObject_ContourLabel = 7,
  PickObject_ScatterLegend = 8,
  PickObject_XYLegend = 9,
  PickObject_ReferenceVector = 10,
  PickObject_ReferenceScatterSymbol = 11,
  PickObject_StreamtracePosition = 12,
  PickObject_StreamtraceTermLine = 13,
  PickObject_Paper = 14,
  PickObject_Zone = 15,
  PickObject_XYMapping = 16
};
