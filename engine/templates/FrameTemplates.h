// The two frame templates that new frames copy: the factory frame style and
// the configuration frame style (changed only by the configuration file),
// and the style base that chooses between them. The frame stack
// (engine/frame/FrameStack.h) creates frames from GetCurrentFrameTemplate.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include "engine/framecore/FrameCore.h"

// StyleBase_e (engine/addonapi/ZynAddOnTypes.h, shared with add-ons): the template new frames copy.

// The templates once built (NULL before): frames never on the frame stack,
// each with one default zone style and one default XY-map style.
extern Frame_s *FactoryFrameTemplate;
extern Frame_s *ConfigFrameTemplate;

// The style base; CONFIG after start-up and ResetFrameTemplates.
extern StyleBase_e StyleBase;

// ConfigFrameTemplate while the style base is CONFIG, FactoryFrameTemplate
// while it is FACTORY (NULL while that template is not built).
Frame_s *GetCurrentFrameTemplate();

// Gives a template its one-entry zone-style and map-style arrays, each
// holding a default-made style.
void AllocFrameTemplateArrays(Frame_s *Template);

// The factory values of one axis record: BlockKind 1 3D, 2 2D, 3 XY,
// 4 sketch; Letter 'X', 'Y' or 'Z'.
void InitAxisDetail(AxisDetail_s *Axis, int32_t BlockKind, char Letter, double AxisPosition);

// Builds FactoryFrameTemplate with the factory frame style (sizes named
// after a BASICSIZE entry come from FactoryGlobalStyle) and marks it as
// changed in every respect. Clears *Status on failure.
void InitFactoryFrameTemplate(Boolean_t *Status);

// Builds ConfigFrameTemplate as a copy of the factory template with style
// arrays of its own. Clears *Status on failure.
void InitConfigFrameTemplate(Boolean_t *Status);

// Copies the style part of Source into Target (everything the frame does
// not own itself) with its placed streams.
void CopyFrameStyle(Frame_s *Target, const Frame_s *Source);

// Frees both templates and sets the style base to CONFIG (tests and
// shut-down).
void ResetFrameTemplates();
