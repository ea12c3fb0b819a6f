#pragma once

#include "afcpage.h"
#include "chipprofile.h"
#include "commandword.h"
#include "frequencypage.h"

#include <optional>
#include <string>
#include <vector>

class Editor;

// The band and crystal load capacitor of a Configuration page: each a
// drop-down list that typing cannot change and a one-digit field ("0" to "3"
// for the band, hex for the capacitor). The Frequency page names the band
// that the list shows.
struct BandCapacitorFields {
    int page;
    BitField band;
    BitField capacitor;
};

std::vector<RowDecl> bandCapacitorRows();

// Start-up: the band list takes the chip's four band names, the capacitor
// list its sixteen values.
void fillBandCapacitorLists(Editor& editor, const std::vector<std::string>& bandNames);

// Writes both lists, both digits and the band label of the Frequency page.
void writeBandCapacitor(Editor& editor, const BandCapacitorFields& fields);
// The lists' choices and the digits' commits.
void addBandCapacitorHandlers(PageBehaviour& behaviour, const BandCapacitorFields& fields);

// "Select 433 MHz band" and "Select 12 pF crystal load capacitor".
std::vector<std::string> bandCapacitorComments(const Editor& editor);

// A Configuration page that starts with the band and the capacitor: their
// rows, writers and handlers; the centre frequency follows every change of
// the word, and where the chip has an AFC page, so do its band label,
// resolution and deviation. Chips add their own rows and comment lines.
CommandPage bandConfigurationPage(const FrequencyPageKind& frequency, BitField capacitor,
    const std::optional<AfcPageKind>& afc);
