// The value and node access queries: handles of a zone's value arrays and
// node map, raw addresses into them, single values and node numbers, and
// the corner points of a cell. The add-on's fast path into the engine's own
// storage; nothing handed out is the add-on's. Declared in ZynAddOn.h.
#pragma once

#include "engine/addon/AddOnFrame.h"
