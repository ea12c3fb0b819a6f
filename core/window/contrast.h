#pragma once

#include <QColor>

// Legibility of text on a coloured background, measured the way the web
// accessibility guidelines measure it: relative luminance of linear sRGB, and
// the ratio (L1 + 0.05) / (L2 + 0.05) of the lighter to the darker colour.
// Body text needs at least 4.5:1.
double relativeLuminance(const QColor& colour);
double contrastRatio(const QColor& a, const QColor& b);

// Black or white, whichever stands out more on `background`.
QColor readableTextOn(const QColor& background);
