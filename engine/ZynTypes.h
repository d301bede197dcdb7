// Basic types shared by every module of the engine.
//
// Inside the engine a truth value is a plain bool; at the C interfaces that
// add-ons and the host call it is one byte (ZynBoolean_t).
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include <cstdint>

using Boolean_t = bool;
using LgIndex_t = int32_t;
using SmInteger_t = int16_t;
using Byte_t = uint8_t;
