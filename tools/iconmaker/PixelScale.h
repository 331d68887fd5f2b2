#pragma once

#include <QImage>

// Doubles a small hand-drawn picture for 200 % screens. Edges that run
// diagonally or at a slant come out as smooth edges of twice the resolution
// (the xBR rule: a corner is blended with its neighbour along the edge), and
// flat areas, outlines and gradients stay as drawn; no blur as in a plain
// smooth scaling, no staircases as in a plain pixel doubling. Works on
// premultiplied ARGB, so transparent borders keep clean colours.
QImage doubledPixelArt(const QImage &source);
