// A variable's value as text (see VarValueText.h).
#include "engine/data/VarValueText.h"

namespace {

// The text of Value for the zones InZones accepts (see VarValueText).
template <class Accept>
std::string ValueTextInZones(const DataSet_s *DataSet, Accept InZones, int32_t Var, double Value,
                             const char *Format) {
  // Becomes true once an accepted zone has a Float field; with no data set or no field found it
  // stays false and Value is written as a double.
  bool single = false;
  for (int32_t zone = 0; DataSet && zone < DataSet->NumZones; zone++) {
    const FieldData_s *data = InZones(zone) ? GetFieldDataPtr(DataSet, zone, Var) : nullptr;
    if (!data)
      continue;
    // One accepted field of another type settles it, whatever the zones before it hold, since
    // float precision could lose digits of that field's values.
    if (GetFieldDataType(data) != FieldDataType_Float)
      return os::FormatOrRoundTripText(Format, Value);
    single = true;
  }
  // The cast is made only when every field found is Float.
  return single ? os::FormatOrRoundTripText(Format, static_cast<float>(Value))
                : os::FormatOrRoundTripText(Format, Value);
}

} // namespace

std::string VarValueText(const DataSet_s *DataSet, const Set_s *Zones, int32_t Var, double Value,
                         const char *Format) {
  return ValueTextInZones(
      DataSet, [Zones](int32_t Zone) { return !Zones || InSet(Zones, Zone); }, Var, Value, Format);
}

std::string VarValueText(const DataSet_s *DataSet, int32_t Zone, int32_t Var, double Value,
                         const char *Format) {
  // A Zone outside 0 .. NumZones - 1 accepts no zone, which gives the double text.
  return ValueTextInZones(
      DataSet, [Zone](int32_t Z) { return Z == Zone; }, Var, Value, Format);
}
