// Inverted markers and rubber lines on the view's client device context.
#include "app/edit/EditMarkers.h"

#include "app/document/ProjectState.h"
#include "app/edit/FeatureConflicts.h"
#include "app/sitemap/ViewMapping.h"

#include "platform/gdi/Gdi.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool Drawable(int32_t V) {
  return std::abs(V) < LogicalDrawLimit;
}

// Cut where drawing cannot reach, as every line of the map is.
void Line(gdi::HDC Dc, int X1, int Y1, int X2, int Y2) {
  const std::optional<LogicalSegment> S = cutSegmentForDrawing(X1, Y1, X2, Y2);
  if (!S)
    return;
  gdi::MoveToEx(Dc, S->x1, S->y1, nullptr);
  gdi::LineTo(Dc, S->x2, S->y2);
}

} // namespace

void drawInvertedMarker(EditContext &C, int32_t X, int32_t Y, int Size) {
  const gdi::HDC Dc = C.Surface.clientDc();
  // An erasing call must find the point still editable, or it returns here and the earlier marker
  // stays on the screen.
  if (!Dc.Id || !isPointEditable(C.Doc, C.State, X, Y))
    return;
  const int Old = gdi::SetROP2(Dc, gdi::R2_NOT);
  if (Size == 3) {
    const int(&R)[4] = C.Doc.m_visibleGridRect;
    Line(Dc, R[0], Y, R[2], Y);
    Line(Dc, X, R[1], X, R[3]);
  } else {
    // Sizes other than 2 and 3 draw as size 1. Size 2 at (100, 100) gives a circle from 60 to 140
    // and arms from 20 to 180.
    const int Radius = Size == 2 ? 40 : 20, Arm = Size == 2 ? 80 : 40;
    // The inverting mode applies to fills too, so a solid brush would invert the whole disc.
    const gdi::HGDIOBJ Brush = gdi::SelectObject(Dc, gdi::GetStockObject(gdi::NULL_BRUSH));
    // Unlike a line, the ellipse is not cut: it is left out whole when a side of its box reaches
    // the limit, while the cross still draws.
    if (Drawable(X + Radius) && Drawable(Y + Radius) && Drawable(X - Radius) &&
        Drawable(Y - Radius))
      gdi::Ellipse(Dc, X - Radius, Y + Radius, X + Radius, Y - Radius);
    gdi::SelectObject(Dc, Brush);
    Line(Dc, X - Arm, Y, X + Arm, Y);
    Line(Dc, X, Y - Arm, X, Y + Arm);
  }
  gdi::SetROP2(Dc, Old);
}

void drawInvertedLine(EditContext &C, LogicalPoint From, LogicalPoint To) {
  const gdi::HDC Dc = C.Surface.clientDc();
  if (!Dc.Id)
    return;
  const int Old = gdi::SetROP2(Dc, gdi::R2_NOT);
  Line(Dc, From.x, From.y, To.x, To.y);
  gdi::SetROP2(Dc, Old);
}
