// The three-dimensional array view of the transport solver: fields of
// (column, row, species or sorbed class) and result histories whose first
// index is the time level 0..NTSTEP. Same calling convention as the 1-D and
// 2-D views of ModelConventions.h: column-major, the first index fastest.
#pragma once

#include "app/models/ModelConventions.h"

#include <cassert>
#include <cstddef>
#include <cstdint>

namespace models {

// A view of an (M, N, P) array stored column by column. The first index runs
// from `base` (1, or 0 for histories over the time levels 0..NTSTEP); the
// other two from 1.
template <class T>
class Array3D {
public:
  constexpr Array3D() = default;
  constexpr Array3D(T *first, int32_t m, int32_t n, int32_t p, int32_t base = 1)
      : first_(first), m_(m), n_(n), p_(p), base_(base) {}
  template <class U>
  requires std::is_same_v<const U, T> &&(!std::is_const_v<U>)constexpr Array3D(Array3D<U> other)
      : first_(other.data()), m_(other.size1()), n_(other.size2()), p_(other.size3()),
        base_(other.base()) {}

  T &operator()(int32_t i, int32_t j, int32_t k) const {
    assert(i >= base_ && i < base_ + m_ && j >= 1 && j <= n_ && k >= 1 && k <= p_ &&
           "index out of the declared size");
    return first_[(i - base_) + static_cast<std::ptrdiff_t>(m_) *
                                    ((j - 1) + static_cast<std::ptrdiff_t>(n_) * (k - 1))];
  }
  // The (M, N) slice of the third index k.
  Array2D<T> slice(int32_t k) const {
    assert(base_ == 1 && k >= 1 && k <= p_);
    return Array2D<T>(first_ + static_cast<std::ptrdiff_t>(m_) * n_ * (k - 1), m_, n_);
  }
  T *data() const { return first_; }
  int32_t size1() const { return m_; }
  int32_t size2() const { return n_; }
  int32_t size3() const { return p_; }
  int32_t base() const { return base_; }

private:
  T *first_ = nullptr;
  int32_t m_ = 0;
  int32_t n_ = 0;
  int32_t p_ = 0;
  int32_t base_ = 1;
};

// A writable 2-D view as a read-only one, for parameters that only read.
template <class T>
Array2D<const T> readOnly(Array2D<T> a) {
  return Array2D<const T>(a.data(), a.size1(), a.size2());
}

// A view of a (0:LEVELS-1, N) history: time level first, then the item.
template <class T>
class History2D {
public:
  constexpr History2D() = default;
  constexpr History2D(T *first, int32_t levels, int32_t n)
      : first_(first), levels_(levels), n_(n) {}

  T &operator()(int32_t level, int32_t j) const {
    assert(level >= 0 && level < levels_ && j >= 1 && j <= n_ && "index out of the declared size");
    return first_[level + static_cast<std::ptrdiff_t>(levels_) * (j - 1)];
  }
  int32_t levels() const { return levels_; }
  int32_t size2() const { return n_; }

private:
  T *first_ = nullptr;
  int32_t levels_ = 0;
  int32_t n_ = 0;
};

} // namespace models
