// The calling convention shared by the site's numerical models (flow solver,
// no-flow test, Gaussian plume, river and Surfer interpolation) and the one
// life cycle their routines follow. The routines themselves live in their own
// headers; ModelCallbacks.h is how they talk back to the application.
#pragma once

#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ranges>
#include <type_traits>

// Calling convention
// ------------------
// The caller owns every array; a model reads and writes through the views
// below and never keeps them past the call. Arrays are indexed from 1, as the
// models' algorithms are written; a two-dimensional array declared (M, N) lies
// column by column, element (i, j) at offset (i - 1) + (j - 1) * M, so the
// grid arrays indexed (column, row) lie row by row. Declared sizes travel as
// separate integers beside the counts in use (NXM beside NUMCOL). Scalars are
// 32-bit integers and doubles; flags are 0 or 1. A routine with many
// arguments takes one struct whose fields are its arguments, in order: inputs
// are read from it and outputs are written back into it.
//
// Life cycle
// ----------
// Every model runs the same steps, named in its source as it meets them:
//   prepare            geometry and lists derived once from the inputs
//                      (cell centres, point sinks and their images, sources
//                      along a plume line, stencil bounds);
//   advance            per-iteration values that the coefficients depend on
//                      (radii of influence, iteration counter);
//   fill coefficients  the terms of each point or node, computed apart from
//                      adding them into the whole (one point sink's drawdown,
//                      one Gaussian source, one stencil weight);
//   solve              the unknowns from the summed terms (heads, strengths,
//                      interpolated values);
//   budget             what the solution implies for the next step
//                      (convergence, river exchange rates);
//   output             the results the caller asked for (velocities, the
//                      concentration field).
// A model that has no use for a step skips it. Models keep no state between
// calls; errors go through the message callbacks and an error word, never by
// ending the process.

namespace models {

// The constants the models are written with (not the full double values).
inline constexpr double kPi = 3.14159265359;
inline constexpr double kInvPi = 0.3183098861837697;
inline constexpr double kTwoPi = 6.28318530718;
inline constexpr double kHalfPi = 1.570796326795;
inline constexpr double kThreeHalfPi = 4.712388980385;
inline constexpr double kRadiansPerDegree = 0.017453292519944444;

// The largest magnitude of a result that the application writes. Its data
// files hold results as single-precision numbers after a display factor
// (at most about 1e5): a value beyond this bound, or one that is not a
// finite number, is refused rather than written.
inline constexpr double kResultMagnitudeLimit = 1e30;
inline bool isWritableResult(double Value) {
  return std::isfinite(Value) && std::fabs(Value) <= kResultMagnitudeLimit;
}

// A 1-based view of size entries starting at first.
template <class T>
class Array1D {
public:
  constexpr Array1D() = default;
  constexpr Array1D(T *first, int32_t size) : first_(first), size_(size) {}
  // Any contiguous container the caller keeps alive (never a temporary).
  template <class R>
  requires std::ranges::contiguous_range<R> && std::ranges::sized_range<R> &&
      std::is_convertible_v<decltype(std::ranges::data(std::declval<R &>())), T *>
  constexpr Array1D(R &range)
      : first_(std::ranges::data(range)), size_(static_cast<int32_t>(std::ranges::size(range))) {}
  // A writable view reads as a read-only one.
  template <class U>
  requires std::is_same_v<const U, T> &&(!std::is_const_v<U>)constexpr Array1D(Array1D<U> other)
      : first_(other.data()), size_(other.size()) {}

  T &operator()(int32_t i) const {
    assert(i >= 1 && i <= size_ && "1-based index out of the declared size");
    return first_[i - 1];
  }
  T *data() const { return first_; }
  int32_t size() const { return size_; }

private:
  T *first_ = nullptr;
  int32_t size_ = 0;
};

// A 1-based view of an (M, N) array stored column by column.
template <class T>
class Array2D {
public:
  constexpr Array2D() = default;
  constexpr Array2D(T *first, int32_t m, int32_t n) : first_(first), m_(m), n_(n) {}
  template <class R>
  requires std::ranges::contiguous_range<R> && std::ranges::sized_range<R> &&
      std::is_convertible_v<decltype(std::ranges::data(std::declval<R &>())), T *>
      Array2D(R &range, int32_t m, int32_t n) : first_(std::ranges::data(range)), m_(m), n_(n) {
    assert(std::ranges::size(range) >= static_cast<std::size_t>(m) * static_cast<std::size_t>(n));
  }
  template <class U>
  requires std::is_same_v<const U, T> &&(!std::is_const_v<U>)constexpr Array2D(Array2D<U> other)
      : first_(other.data()), m_(other.size1()), n_(other.size2()) {}

  T &operator()(int32_t i, int32_t j) const {
    assert(i >= 1 && i <= m_ && j >= 1 && j <= n_ && "1-based index out of the declared size");
    return first_[(i - 1) + static_cast<std::ptrdiff_t>(j - 1) * m_];
  }
  T *data() const { return first_; }
  // Declared sizes: M along the first index, N along the second.
  int32_t size1() const { return m_; }
  int32_t size2() const { return n_; }

private:
  T *first_ = nullptr;
  int32_t m_ = 0;
  int32_t n_ = 0;
};

} // namespace models
