// The pictures of the 3D Rotate panel's step buttons (ViewStepDialogs.cpp),
// drawn on the button boxes' glyph canvas.
#pragma once

#include <string>
#include <vector>

// The picture of a step box's button: rows of glyph letters (16 by 15,
// win::TB_SETGLYPH) showing the way it turns the view; none for another box.
std::vector<std::string> RotateStepPicture(int Box);
