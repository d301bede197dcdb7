// Text annotations on the work area: text heights in drawing units (work-
// area pixels), the box of a text block, size-unit conversion, drawing and
// comparing text records, committing typed text; and the frame layer's
// text services to the graphics layer (glyphs, metrics, line widths and
// the text block), which also hand it the stroke fonts of the font file.
#pragma once

#include "engine/frame/Annotations.h"
#include "engine/text/RichText.h"

#include <functional>

// The height of a text of Shape in drawing units of the current transform.
double GetTextHeight(const TextShape_s &Shape);

// The four corners of a text block in drawing units, before rotation
// (-m, -m), (W + m, -m), (W + m, H + m), (-m, H + m) about the anchor
// point. *MarginAndLines: in, whether the box margin counts; out, the
// number of lines.
void ComputeRichTextBox(const RichChar *Text, double Height, double Angle, const TextBox_s &Box,
                        int32_t Anchor, double LineSpacing, double AnchorX, double AnchorY,
                        double X[4], double Y[4], int32_t *MarginAndLines);
void ComputeTextBox(const char *Text, double Height, int32_t Font, double Angle,
                    const TextBox_s &Box, int32_t Anchor, double LineSpacing, double AnchorX,
                    double AnchorY, double X[4], double Y[4], int32_t *MarginAndLines);
// The corners of a text record's block at its position.
void GetTextBoxCorners(const TextRecord_s *Text, Boolean_t IncludeMargin, double X[4], double Y[4]);

// New size units for Shape keeping the drawn size, clamped to the new
// unit's range.
void ConvertTextSizeUnits(TextShape_s *Shape, Units_e NewUnits);

// Draws the text (or, with Draw FALSE, erases it in the frame's
// background colour); an empty text draws nothing.
void DrawTextRecord(const TextRecord_s *Text, Boolean_t Draw);
// The same for part of the text: its last line only, or its last character
// only (typing redraws no more than what changed); the box is drawn only
// with neither.
void DrawTextRecord(const TextRecord_s *Text, Boolean_t Draw, Boolean_t LastLineOnly,
                    Boolean_t LastCharOnly);

// Copies every field but the links; the macro command is duplicated; the
// text is duplicated, or with DuplicateText FALSE copied into Dst's
// existing buffer of DstCapacity characters (at most LIMITS
// MAXCHRSINTEXTLABELS). FALSE when out of memory.
Boolean_t CopyTextRecord(TextRecord_s *Dst, const TextRecord_s *Src, Boolean_t DuplicateText,
                         size_t DstCapacity);

// Equal style (and, unless StyleOnly, equal position, anchor, spacing and
// text).
Boolean_t TextRecordsEqual(const TextRecord_s *A, const TextRecord_s *B, Boolean_t StyleOnly);

// A text record made from DEFAULTTEXT of the live global style with Text.
TextRecord_s *MakeTextFromDefault(const char *Text);
// The same from another template (the factory one for add-on texts).
TextRecord_s *MakeTextFromTemplate(const DefaultTextStyle_s &Template, const char *Text);

// The attach-text action of the command layer (records the command);
// the stand-in appends to the current frame's list.
using AttachTextActionFunction = std::function<Boolean_t(TextRecord_s *Text)>;
AttachTextActionFunction InstallAttachTextAction(AttachTextActionFunction Action);

// Moves DEFAULTTEXT's position below the committed Text (its lines times
// spacing times height, perpendicular to its angle), kept in the frame.
void AdvanceTextEntryPosition(const TextRecord_s *Text, const TextRecord_s *Second);
// Moves Text's anchor by Lines lines (negative: back up; 0: its own number
// of lines) at right angles to its angle, kept inside the current frame.
void ShiftTextByLines(TextRecord_s *Text, int32_t Lines);

// Turns Typed (the text tool's text) into an annotation: through the
// attach-text action, or appended to List. Nothing for an empty text.
// MacroFunction (NULL or empty: none) becomes the new text's macro-function
// command.
Boolean_t CommitTextEntry(const char *Typed, Boolean_t ThroughAction, TextRecord_s **List,
                          const char *MacroFunction = nullptr);

// The text being typed with the text tool, not yet a text of the frame,
// which the top frame shows whenever it is drawn; NULL when there is none.
// The text dialog installs it.
using TextBeingEnteredFunction = std::function<const TextRecord_s *()>;
TextBeingEnteredFunction InstallTextBeingEntered(TextBeingEnteredFunction Hook);
const TextRecord_s *TextBeingEntered();

// Gives the graphics layer the frame's text services and the loaded
// stroke fonts, and the tick spacing the measured width of a digit (engine
// start-up, after the font file was read).
void InstallFrameTextServices();

void ResetTextDrawing();
