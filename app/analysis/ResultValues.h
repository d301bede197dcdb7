// The check each analysis makes, in one place, before it writes anything:
// every number it is about to write (its inputs echoed, its results) is a
// finite number that the result files can hold (models::isWritableResult).
// A value that is not is named to the user, and nothing is written.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

// Values under one name: Count doubles from First (a scalar is one value).
struct NamedValues {
  const char *What; // "the heads", "the hydraulic conductivity"
  const double *First;
  size_t Count = 1;
  bool Scalar = false;
  NamedValues(const char *Name, const double &Value) : What(Name), First(&Value), Scalar(true) {}
  NamedValues(const char *Name, const std::vector<double> &Values)
      : What(Name), First(Values.data()), Count(Values.size()) {}
  NamedValues(const char *Name, const double *Values, size_t N)
      : What(Name), First(Values), Count(N) {}
};

// zyndat for the values of one variable of the data file's zone (Count
// single-precision numbers), refusing values that are not finite numbers:
// -1 and nothing written, so that the caller reports its failure. The
// analyses' own checks keep such values away; this is the last guard of
// every data file the site program writes.
int zyndatFinite(int *Count, const float *Values, int *IsDouble);

// The first value of the lists that is not a writable number, in words
// ("the heads: value 12 of 441 is inf"), or "" when all are.
std::string firstUnwritableValue(std::initializer_list<NamedValues> Lists);
