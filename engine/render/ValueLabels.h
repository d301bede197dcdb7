// Numbers as the texts of labels: axis tick labels, contour labels and the
// level texts of the contour legend all go through FormatValueLabel, which
// adds custom label sets, logarithmic powers of ten with superscript marks
// and "***" for a number the format cannot show; FormatLevelLabel writes a
// level number, in base 36 when asked. The number formatting itself is
// FormatNumber's (engine/data/NumberFormat.h).
#pragma once

#include "engine/ZynTypes.h"
#include "engine/data/NumberFormat.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/GraphicsTypes.h"

#include <cstdint>
#include <string>

// The label of Value under Format; custom labels come from the current
// frame's data set. BESTFLOAT writes Digits significant digits (more than
// its own where labels must tell neighbours apart far from 0: LabelDigits
// and DigitsTellingApart of NumberFormat.h), in the one Form of the
// labels of an axis or legend when given.
std::string FormatValueLabel(double Value, const NumberFormat_s &Format,
                             int32_t Digits = BestFloatDigits, const LabelForm_t *Form = nullptr);
// Formats Value (at most 31 characters) and draws it at (X, Y), drawing
// units. Color and the box colours are basic colours (the colour base is
// added); Box may be NULL.
void DrawValueLabel(double Value, double X, double Y, const NumberFormat_s &Format,
                    const TextShape_s &Shape, double Angle, int32_t Anchor, int16_t Color,
                    const TextBox_s *Box);
// Draws a label's Text as DrawValueLabel draws the text it formats.
void DrawLabelText(const std::string &Text, double X, double Y, const TextShape_s &Shape,
                   double Angle, int32_t Anchor, int16_t Color, const TextBox_s *Box);
// A level number: "%G" of Value, or with Alphabetic one or two base-36
// digits.
std::string FormatLevelLabel(double Value, Boolean_t Alphabetic);
// Writes the base-36 digit (0..35; 10 is 'A') at Position of Text.
void LevelDigit(std::string *Text, int16_t Position, int32_t Digit);
