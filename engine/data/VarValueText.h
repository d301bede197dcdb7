// A value of a variable as a user reads it in a dialog or a read-out: the
// read-out's own form where it reads back as the value, else the fewest
// digits that do, in the precision the variable is held in. Fields that are
// typed into use RealFieldText (ValueEntry.h).
#pragma once

#include "engine/data/DataSet.h"
#include "platform/os/NumberText.h"

#include <cstdint>
#include <string>

// Format is one conversion of a double ("%g", "%.6lG"). The value reads
// back as a float when every zone of Zones (NULL: every zone) that holds
// the variable holds it in single precision, so that a float datum shows
// its own digits and no noise of its conversion to double.
std::string VarValueText(const DataSet_s *DataSet, const Set_s *Zones, int32_t Var, double Value,
                         const char *Format);
// The same for a value of one zone.
std::string VarValueText(const DataSet_s *DataSet, int32_t Zone, int32_t Var, double Value,
                         const char *Format);
