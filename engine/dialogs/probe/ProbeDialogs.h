// The probe dialogs: the probe results sheet, probe and edit data, and the
// Probe At sheet.
// Installed once at start by InstallEngineDialogs.
#pragma once

void InstallProbeDialogs();
