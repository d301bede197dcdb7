// The pictures of the shell's bitmap buttons, drawn in code and registered
// under the names the buttons load by their captions: the well of the About
// and Credits dialogs ("WELLU"), the plume palette's side indicators, the
// left, centre and right line of a Gaussian plume ("GAUSS_LU", "GAUSS_CU",
// "GAUSS_RU", with "X" versions shown while disabled), and the coordinates
// palette's Gaussian plume with none of its lines chosen ("GAUSSU").
#pragma once

// Registers "WELLU" at Width x Height pixels (its button's size).
void RegisterWellPicture(int Width, int Height);
// Registers the three side pictures at Width x Height pixels.
void RegisterPlumeSidePictures(int Width, int Height);
// Registers "GAUSSU" at Width x Height pixels.
void RegisterPlumePicture(int Width, int Height);
