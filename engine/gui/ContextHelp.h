// Context help of the engine's Help buttons and Help menu: the ids whose
// topic depends on what is on screen turn into that topic.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

// The pages the plot-attribute sheet remembers (0..6), by frame kind.
extern int32_t PlotAttrFieldPage;
extern int32_t PlotAttrXYPage;

// Turns the ids that depend on what is on screen into topics and opens the
// topic (ShowHelpTopic).
void ShowContextHelp(int32_t HelpId);
// The topic ShowContextHelp opens for an id; 0 for none (5400).
int32_t ContextHelpTopic(int32_t HelpId);
