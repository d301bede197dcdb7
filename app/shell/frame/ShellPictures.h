// The site program's bitmaps for the picture buttons whose dialogs do not
// draw their own: the well of the About box and the credits ("WELLU") and
// the plume palette's boundary sides ("GAUSS_LU", "GAUSS_CU", "GAUSS_RU").
// Each button loads its picture by its caption followed by "U".
#pragma once

// Registers the bitmaps with the program's resources.
void RegisterShellPictures();
