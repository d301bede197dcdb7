// The pictures of the 3D Rotate panel's step buttons (see RotatePictures.h):
// straight arrows for the steps up, down, left and right, and arrows on a
// circle for the turns about an axis, red on the button face like the
// sidebar's rotation tools.
#include "engine/dialogs/style/RotatePictures.h"

#include "engine/gui/GlyphCanvas.h"

namespace {

using glyphs::Canvas;
using glyphs::Rows;

enum class Way { Up, Down, Left, Right };

Rows Straight(Way W) {
  Canvas c;
  switch (W) {
  case Way::Up:
    return c.Fill(7, 4, 8, 13, 'r')
        .Art(3, 1, {"....##....", "...####...", "..######..", ".########."}, 'r')
        .Done();
  case Way::Down:
    return c.Fill(7, 1, 8, 10, 'r')
        .Art(3, 10, {".########.", "..######..", "...####...", "....##...."}, 'r')
        .Done();
  case Way::Left:
    return c.Fill(4, 6, 14, 7, 'r')
        .Art(1, 3, {"...#", "..##", ".###", "####", "####", ".###", "..##", "...#"}, 'r')
        .Done();
  case Way::Right:
    return c.Fill(1, 6, 11, 7, 'r')
        .Art(11, 3, {"#...", "##..", "###.", "####", "####", "###.", "##..", "#..."}, 'r')
        .Done();
  }
  return c.Done();
}

// Three quarters of a circle about the middle, its arrowhead at the top:
// pointing left for a turn counter-clockwise (+), right for clockwise (-).
Rows Turn(bool CounterClockwise) {
  Canvas c;
  if (CounterClockwise)
    c.Arc(8, 8, 5.5, 5.5, 180, 450, 'r').Art(6, 0, {"..#", ".##", "###", ".##", "..#"}, 'r');
  else
    c.Arc(7, 8, 5.5, 5.5, -270, 0, 'r').Art(7, 0, {"#..", "##.", "###", "##.", "#.."}, 'r');
  return c.Done();
}

} // namespace

std::vector<std::string> RotateStepPicture(int Box) {
  switch (Box) {
  // About X, Y and Z: minus, then plus.
  case 4707:
  case 4711:
  case 4713:
    return Turn(false);
  case 4717:
  case 4709:
  case 4715:
    return Turn(true);
  // The spherical and roller-ball groups: up, down, right, left, then the
  // two turns in the view's plane (top right minus, bottom left plus).
  case 4692:
  case 4722:
    return Straight(Way::Up);
  case 4700:
  case 4730:
    return Straight(Way::Down);
  case 4694:
  case 4724:
    return Straight(Way::Right);
  case 4696:
  case 4726:
    return Straight(Way::Left);
  case 4698:
  case 4728:
    return Turn(false);
  case 4702:
  case 4732:
    return Turn(true);
  default:
    return {};
  }
}
