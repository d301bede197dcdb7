// The dialogs of the File menu: loading and writing data, layouts, stylesheets
// and colour maps, printing, export, and the preferences.
// Installed once at start by InstallEngineDialogs.
#pragma once

void InstallFileDialogs();
