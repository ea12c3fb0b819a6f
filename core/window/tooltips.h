#pragma once

struct ChipProfile;
class WidgetRegistry;

// Hover texts for the controls whose captions a newcomer has to guess at:
// the power-on reset buttons, the recognizer and its Fill In, the output
// options, the comment prefix and every bit box (the field it belongs to).
// They add to the captions and change none.
void addTooltips(const ChipProfile& profile, const WidgetRegistry& widgets);

