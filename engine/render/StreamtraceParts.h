// What the files of the streamtraces share: the state of the one trace
// being drawn and the moving of its points through the vector field (the
// cell search in volume cells and on the faces of surface zones, the
// predictor-corrector step and the tests that end a trace;
// StreamtraceSteps.cpp), and the current frame's stream list
// (StreamtraceLists.cpp). Used inside engine/render only.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/framecore/FrameCore.h"
#include "engine/geom/Geometry.h"

#include <cstdint>
#include <vector>

namespace streamtrace {

constexpr int16_t StreamMultiColor = 255;

// One moving point: its cell, step fraction, position and step.
struct StreamPoint_s {
  int16_t Zone = -1;
  int32_t I = 0, J = 0, K = 0, Plane = 2;
  double Fraction = 0.25;
  double X = 0, Y = 0, Z = 0;
  double StepX = 0, StepY = 0, StepZ = 0, Dt = 0;
  // 3D surface traces: the plane N . x = PlaneD of the face last found.
  double NX = 0, NY = 0, NZ = 0, PlaneD = 0;
};

// The state of the trace being drawn.
struct Trace_s {
  const GlobalStream_s *Style = nullptr;
  const Boolean_t *Stop = nullptr;
  double Sign = 1.0;
  Boolean_t Stopped = false;
  int64_t Steps = 0, Searches = 0;
  double Elapsed = 0, SinceMark = 0;
  Boolean_t WaitingForMark = false, AtMark = false;
  int32_t DashCounter = 0;
  Boolean_t PenDown = false;
  ColorIndex_t Color = NoColor_C;
  double TimeOffset = 0;
  double ArrowAngle = 0;
  Boolean_t Arrows = false;
  std::vector<double> Values; // one per variable; sized once per trace
  int16_t UVar = -1, VVar = -1, WVar = -1, ContourVar = -1;
  Boolean_t ThreeD = false;  // a trace of a 3D frame (eye coordinates)
  Boolean_t Volume = false;  // a 3D trace through volume cells
  Boolean_t Surface = false; // a 3D trace on the faces of surface zones
  double PrevDisplacement = 0;
  Boolean_t PrevAtMark = false;
  int32_t BlankingZone = -1; // the zone made current for value blanking
  int16_t XVar = -1, YVar = -1, ZVar = -1;
  // Rods and ribbons: the cross-section points (two edges of a ribbon,
  // the ring of a rod), sized once per pass; the ring is placed from the
  // first step on.
  Boolean_t RodRibbon = false;
  int32_t Kind = Stream_TwoDLine;
  std::vector<StreamPoint_s> Section;
  std::vector<Vec3_s> SectionBefore; // the ring of the previous step
  Boolean_t SectionPlaced = false;
  std::vector<double> SectionValues; // an extraction record of the ring
};
extern Trace_s Tr;

// A face of a surface zone where the point lies: the corner nodes (a
// triangle repeats its last), the weights, the face plane and size.
struct SurfaceHit_s {
  int32_t N[4];
  double W[4];
  double NX, NY, NZ, PlaneD, Size;
};

// TRUE when the trace is to stop: stopped already, the stop flag set, or
// (without one) the interrupt flag.
Boolean_t StopRequested();

// The point's position into the first values, as point location reads it.
void PutPosition(const StreamPoint_s &P);
// The face of the point: around its current face first, else through the
// heap; the values of every variable there into Tr.Values.
Boolean_t FindSurfacePoint(StreamPoint_s *P, SurfaceHit_s *Hit);
// A 3D point in eye coordinates (the view's perspective applied).
void StreamToEye(double X, double Y, double Z, double *EX, double *EY);
// The point in the coordinates of the termination line and the clip
// limits: data X, Y in 2D, eye X, Y in 3D.
void PlanePoint(const StreamPoint_s &P, double *X, double *Y);
// The Heun step of a point from where it stands: the mean of the steps
// at the point and at the predicted point. A failed search halves the
// fraction and tries again; a clean step grows it by 1.25. FALSE when the
// point cannot move (fraction below the minimum, stop flag, zero velocity).
Boolean_t IntegrateStep(StreamPoint_s *P, Vec3_s *Step, double *Dt);
// One step of the main point; FALSE stops the trace (the step is not
// taken).
Boolean_t AdvanceStreamPoint(StreamPoint_s *P);

// The current frame is a 3D frame.
Boolean_t IsThreeD();
// The current frame's list of 3D or of 2D streams.
std::vector<StreamtracePosition> &ListOfMode(Boolean_t ThreeD);

} // namespace streamtrace
