// The resource table of the site program: the dialog templates of the input
// dialogs with their control ids, texts and styles, laid out in dialog units
// (labels beside fields, groups framed, buttons at the bottom right).
// RegisterPluvexResources registers it under the module name "pluvex".
#pragma once

#include "platform/win/Resources.h"

#include <initializer_list>

// Dialog template numbers.
constexpr int IDD_SELECT_UNITS = 132;
constexpr int IDD_GRID_SPEC = 133;
constexpr int IDD_ROWCOL_EDIT = 139;
constexpr int IDD_COORD_TYPE = 142;
constexpr int IDD_PROPERTIES = 144;
constexpr int IDD_RECHARGE = 173;
constexpr int IDD_REGIONAL_FLOW = 182;
constexpr int IDD_SAT_THICKNESS = 183;
constexpr int IDD_CONVERGENCE = 184;
constexpr int IDD_GRID_TITLE = 190;
constexpr int IDD_WELCOME = 242;
constexpr int IDD_WPAGE1 = 265; // .. 268

// The templates of each group of dialogs, added to the table by their own
// files (feature dialogs, plume dialogs, transport dialogs, result and
// display dialogs).
void AddFeatureDialogTemplates(win::ResourceTable &Table);
void AddPlumeDialogTemplates(win::ResourceTable &Table);
void AddTransportDialogTemplates(win::ResourceTable &Table);
void AddResultDialogTemplates(win::ResourceTable &Table);
void AddDisplayDialogTemplates(win::ResourceTable &Table);

// Builds the table of the input dialogs.
win::ResourceTable BuildPluvexResources();

// Adds the templates of a part of the program that lives outside the
// document (the analyses, the shell).
using TemplateAdder = void (*)(win::ResourceTable &);
// Registers the table, with what the adders put in, as module "pluvex",
// makes it the framework's resource module and returns its handle.
win::HINSTANCE RegisterPluvexResources(std::initializer_list<TemplateAdder> Adders = {});
