// Writers of the global style majors (PAPER, PRINTSETUP, EXPORTSETUP,
// BASICCOLOR, GLOBALFRAME, INTERFACE, COLORSPECTRUM), each comparing the
// live GlobalStyle record with FactoryGlobalStyle, and the configuration
// file writer that strings them together. The layout writer (LayoutFiles.h)
// writes the paper and colour groups at its head with the layout flag.
#pragma once

#include "engine/action/StyleWriterCore.h"

CompressedMacroCommand_t MakePaperCommand(const PaperStyle_s &Live, const PaperStyle_s &Base,
                                          int32_t Keyword, Boolean_t Force, Boolean_t InLayout);
CompressedMacroCommand_t MakePrintPenMapsCommand(const PrintSetupStyle_s &Live,
                                                 const PrintSetupStyle_s &Base, Boolean_t InLayout,
                                                 Boolean_t Force);
CompressedMacroCommand_t MakePrintSetupCommand(const PrintSetupStyle_s &Live,
                                               const PrintSetupStyle_s &Base, int32_t Keyword,
                                               Boolean_t Force);
CompressedMacroCommand_t MakeExportSetupCommand(const ExportSetupStyle_s &Live,
                                                const ExportSetupStyle_s &Base, int32_t Keyword,
                                                Boolean_t Force);
CompressedMacroCommand_t MakeBasicColorCommand(const BasicColorStyle_s &Live,
                                               const BasicColorStyle_s &Base, int32_t Keyword,
                                               Boolean_t Force);
Boolean_t WriteBasicColorCommand(FILE *File, Boolean_t Force, Boolean_t Compress);
CompressedMacroCommand_t MakeGlobalFrameCommand(const GlobalFrameStyle_s &Live,
                                                const GlobalFrameStyle_s &Base, int32_t Keyword,
                                                Boolean_t Force);
CompressedMacroCommand_t MakeInterfaceCommand(const InterfaceStyle_s &Live,
                                              const InterfaceStyle_s &Base, int32_t Keyword,
                                              Boolean_t Force);
// COLORSPECTRUM with the map choice and surface colours, then (map-only)
// COLORMAPCONTROL RESETTOFACTORY and the selected map, or every map.
Boolean_t WriteColorSpectrum(FILE *File, const ColorSpectrumStyle_s &Live,
                             const ColorSpectrumStyle_s &Base, Boolean_t Force, Boolean_t MapOnly,
                             Boolean_t Compress);
// The colour map as the configuration, layouts and colour-map files hold
// it: the raw colour map first when it is in use, then the spectrum.
Boolean_t WriteColorMapStyle(FILE *File, Boolean_t Force, Boolean_t MapOnly, Boolean_t Compress);

// PAPER, the print pen and shade maps, the colour map and BASICCOLOR.
Boolean_t WritePaperAndColorGroups(FILE *File, Boolean_t Compress, Boolean_t Force,
                                   Boolean_t InLayout);
// The print settings and EXPORTSETUP.
Boolean_t WritePrintAndExportGroups(FILE *File, Boolean_t Force);
// GLOBALFRAME, INTERFACE and the current frame's FRAMELAYOUT (without its
// header colour).
Boolean_t WriteInterfaceAndFrameLayoutGroups(FILE *File, Boolean_t Force);

// Writes the configuration file (ConfigFileName of start-up) beside itself
// and renames it over the old one, merging the old file's SetValue lines of
// majors that are not written anew. FALSE, the old file intact, on any
// failure or when the user declines the merge (an OK/Cancel question).
Boolean_t WriteConfigurationFile(Boolean_t Force);
