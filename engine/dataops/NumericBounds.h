// The magnitudes below which the data operations treat a value as zero and
// above which as overflow.
#pragma once

inline constexpr double DataOpsTiny = 1e-150;
inline constexpr double DataOpsHuge = 1e150;
