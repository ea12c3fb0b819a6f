#pragma once

#include "firmwareexport.h"

#include <functional>

class QPlainTextEdit;

// The listing's context menu: its own editing entries, then the whole setup
// copied for firmware source as a C array, as #define lines or as BASIC
// Data lines, which `copy` puts on the clipboard.
void addExportMenu(QPlainTextEdit* listing, const std::function<void(FirmwareExport::Format)>& copy);
