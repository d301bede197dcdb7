// The frame drawing services from plot rendering and the command layer
// (see FramePlotServices.h). The pick and mouse services are the
// interaction layer's.
#include "engine/action/FramePlotServices.h"

#include "engine/action/AnnotationActions.h"
#include "engine/framedraw/FrameDrawServices.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/render/ColorMaps.h"
#include "engine/render/PlotDrawing.h"
#include "engine/render/PolylineClip.h"
#include "engine/render/ValueLabels.h"
#include "engine/render/Vectors.h"

void InstallFramePlotServices() {
  FrameDrawServices_s services = InstallFrameDrawServices({});
  services.ClipToGridArea = ClipToGridArea;
  services.DrawClippedLine3D = [](const XYZ_s &A, const XYZ_s &B) {
    DrawClippedLine3D(A.X, A.Y, A.Z, B.X, B.Y, B.Z);
  };
  services.DrawArrowhead = DrawArrowhead;
  // The reference vector: an arrow of the frame's vector style, its tail at
  // the anchor.
  services.DrawVectorArrow = [](double X, double Y, double U, double V, ColorIndex_t Color,
                                double LineThickness) {
    GrSetLineStyle(LineThickness, LinePattern_Solid, 0.0, 0, 0);
    VectorArrow_s arrow;
    arrow.X = X, arrow.Y = Y, arrow.U = U, arrow.V = V;
    arrow.Color = Color;
    DrawVectorArrow(arrow);
  };
  services.LightShadeColorIndex = LightShadeColorIndex;
  // Tick labels take the value-label formatter of the contour labels and
  // legend: custom labels, log superscripts, numbers.
  services.FormatValueLabel = FormatValueLabel;
  services.AttachGeomAction = Action_AttachGeom;
  InstallFrameDrawServices(std::move(services));
}
