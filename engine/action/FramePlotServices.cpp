// The frame drawing services from plot rendering and the command layer
// (see FramePlotServices.h). Arrowheads, vector arrows, the vector of one
// point, value labels and the pick and mouse services are not supplied
// here: the frame layer's stand-ins draw them until their owners install
// them.
#include "engine/action/FramePlotServices.h"

#include "engine/action/AnnotationActions.h"
#include "engine/frame/FrameDrawServices.h"
#include "engine/render/ColorMaps.h"
#include "engine/render/PlotDrawing.h"
#include "engine/render/PolylineClip.h"

void InstallFramePlotServices() {
  FrameDrawServices_s services = InstallFrameDrawServices({});
  services.ClipToGridArea = ClipToGridArea;
  services.DrawClippedLine3D = [](const XYZ_s &A, const XYZ_s &B) {
    DrawClippedLine3D(A.X, A.Y, A.Z, B.X, B.Y, B.Z);
  };
  services.LightShadeColorIndex = LightShadeColorIndex;
  services.AttachGeomAction = Action_AttachGeom;
  InstallFrameDrawServices(std::move(services));
}
