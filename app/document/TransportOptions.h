// The five transport options of a site project and their species, in the
// species-index order that every per-species table of the program uses.
// Options are numbered 1 to 5 and species 1 to the option's species count.
#pragma once

#include <cstdint>

constexpr int32_t TransportOptionCount = 5;
constexpr int32_t MaxSpeciesCount = 6;

struct TransportOptionInfo {
  const char *name;
  int32_t speciesCount;
  const char *species[MaxSpeciesCount];
};

constexpr TransportOptionInfo TransportOptions[TransportOptionCount] = {
    {"Single Constituent", 1, {"Contaminant"}},
    {"PCE=>TCE=>DCE=>VC (Sequential Decay)", 4, {"PCE", "TCE", "DCE", "VC"}},
    {"Instantaneous BTEX Bio with One Electron Acceptor (O2)", 2, {"BTEX", "O2"}},
    {"Instantaneous BTEX Bio with Multiple Electron Acceptors",
     6,
     {"BTEX", "O2", "NO3", "IRON(II)", "SO4", "CH4"}},
    {"Kinetic BTEX Bio with Multiple Electron Acceptors",
     6,
     {"BTEX", "O2", "NO3", "IRON(II)", "SO4", "CH4"}},
};

inline bool IsValidTransportOption(int32_t Option) {
  return Option >= 1 && Option <= TransportOptionCount;
}

// The species count of a valid option.
inline int32_t SpeciesCountOf(int32_t Option) {
  return TransportOptions[Option - 1].speciesCount;
}

inline bool IsValidSpecies(int32_t Option, int32_t Species) {
  return IsValidTransportOption(Option) && Species >= 1 && Species <= SpeciesCountOf(Option);
}

// The species name of the plume lines, their files, messages and reports:
// option 1's species reads "Contaminate" there, and a species past the
// option's count reads as the option's and the species' digits ("12" ..).
// "" outside options 1..5 and species 1..6.
inline const char *plumeSpeciesName(int32_t Option, int32_t Species) {
  static constexpr const char *Names[TransportOptionCount][MaxSpeciesCount] = {
      {"Contaminate", "12", "13", "14", "15", "16"},
      {"PCE", "TCE", "DCE", "VC", "25", "26"},
      {"BTEX", "O2", "33", "34", "35", "36"},
      {"BTEX", "O2", "NO3", "IRON(II)", "SO4", "CH4"},
      {"BTEX", "O2", "NO3", "IRON(II)", "SO4", "CH4"},
  };
  if (!IsValidTransportOption(Option) || Species < 1 || Species > MaxSpeciesCount)
    return "";
  return Names[Option - 1][Species - 1];
}
