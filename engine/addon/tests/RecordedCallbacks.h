// Add-on callbacks that write each call into Calls: two state-change
// listeners and two quit queries, one refusing and one allowing. Tests
// clear Calls before they start.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace recorded_callbacks {

inline std::vector<std::string> Calls;

inline void FirstListener(int32_t Code, ArbParam_t Data) {
  Calls.push_back("first " + std::to_string(Code) + " " + std::to_string(Data));
}
inline void SecondListener(int32_t Code, ArbParam_t) {
  Calls.push_back("second " + std::to_string(Code));
}
inline ZynBoolean_t RefuseQuit() {
  Calls.push_back("refuse");
  return 0;
}
inline ZynBoolean_t AllowQuit() {
  Calls.push_back("allow");
  return 1;
}

} // namespace recorded_callbacks
