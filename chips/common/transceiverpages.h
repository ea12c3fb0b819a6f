#pragma once

#include "afcpage.h"
#include "chipprofile.h"
#include "pagepieces.h"
#include "frequencypage.h"

#include <string>
#include <vector>

// Pages that the RFM12-family transceivers lay out alike, each declared for
// the page index it has in a chip's table. What differs between the chips
// (band names, RSSI items, which bits the comment lines name, the bit
// captions) is a parameter or comes from the chip's bit names.

// Configuration: el and ef, the band and the crystal load capacitor. The band
// is the one that the Frequency and AFC pages follow.
CommandPage transceiverConfigurationPage(const FrequencyPageKind& frequency, const AfcPageKind& afc);

// Receiver Control: VDI response time, receiver bandwidth, RSSI threshold and
// LNA gain, each a list of its own bit field.
CommandPage receiverControlPage(int page);
void fillReceiverControlLists(Editor& editor, const std::vector<std::string>& rssiItems);

// The DQD threshold digit (f2 ... f0) and the FIFO IT level digit
// (f3 ... f0), each a page of its own kind that the receivers' Datafilter and
// FIFO pages start from; they add their lists and comment lines.
CommandPage dqdThresholdPage(int page);
CommandPage fifoLevelPage(int page);

// Datafilter: the DQD threshold digit beside the clock recovery switches.
CommandPage datafilterPage(int page);

// FIFO / Reset Mode: the FIFO IT level digit; the comment lines name the bits
// from `highestCommentBit` down to bit 0, then the level.
CommandPage fifoResetPage(int page, int highestCommentBit);

// TX Configuration: output power and the FSK deviation it shows.
CommandPage txConfigurationPage(int page);
void fillTxConfigurationList(Editor& editor);

// The byte before the pattern byte in a two-byte synchron pattern.
inline constexpr unsigned kSyncPatternFirstByte = 0x2D;

// Synchron Pattern: the pattern byte as two hex digits.
CommandPage synchronPatternPage(const HexSubField& pattern);

// PLL with the clock output slew rate (a list of three items; a fourth code
// shows as the slowest item) and the PLL bandwidth, and the comment lines of
// the three switches between them (bits 4 to 2).
CommandPage slewRatePllPage(const ListField& slewRate, const ListField& bandwidth);
void fillSlewRatePllLists(Editor& editor, const ListField& slewRate, const ListField& bandwidth);
