// Kriging of a destination zone's variables from the usable points of
// source zones: a spherical variogram per variable, optional linear or
// quadratic drift, all points or a selection around each destination
// point. The linear systems are solved by LU decomposition with implicit
// partial pivoting; a long factorisation polls for Cancel.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"
#include "engine/dataops/InverseDistance.h"

#include <cstdint>
#include <memory>
#include <vector>

// K rows of K doubles in one block, reached through row pointers.
struct KrigMatrix_s {
  int32_t K = 0;
  std::unique_ptr<double[]> Block;
  std::vector<double *> Rows;
  double *operator[](int32_t Row) const { return Rows[size_t(Row)]; }
};

// Allocates Rows x Cols (uninitialised). FALSE when the block would reach
// the engine's 2147483646-byte limit on one array or cannot be allocated.
Boolean_t AllocMatrix(KrigMatrix_s *Matrix, int32_t Rows, int32_t Cols);
void FreeMatrix(KrigMatrix_s *Matrix);

// The spherical variogram of one variable.
struct Variogram_s {
  double Var = 0, C0 = 0, S = 0, R2 = 0;
  double Gamma(double SquaredDistance) const;
};

// The order of the kriging system for N points under a drift.
int32_t KrigSystemOrder(int32_t N, int32_t Drift, Boolean_t Is3D);

// Fills Matrix for the cloud points Points[0..N-1]. FALSE when Cancel was
// pressed during a long build.
Boolean_t BuildKrigingMatrix(KrigMatrix_s &Matrix, int32_t K, const int32_t *Points, int32_t N,
                             const Variogram_s &Variogram, int32_t KrigDrift,
                             const SourceCloud_s &Cloud);
// In place; reports the singular-matrix message for a row of zeros.
Boolean_t LUDecompose(KrigMatrix_s &Matrix, int32_t K, int32_t *Permutation, double *Scale);
// Solves in place into Rhs; reports a vanished pivot and overflow.
Boolean_t LUBackSubstitute(const int32_t *Permutation, double *Rhs, const KrigMatrix_s &Matrix,
                           int32_t K);

Boolean_t Krig(const Set_s *SourceZones, int32_t DestZone, const Set_s *VarSet, double KrigRange,
               double KrigZeroValue, int32_t KrigDrift, int32_t InterpPtSelection,
               int32_t InterpNPoints);
