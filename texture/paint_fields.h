// The paint fields of the texture's art style: appending them to the style parser, their
// "Mode" and "Opacity" entries, and the overlay fill of one random colour.
#pragma once

#include <cstdint>

#include "shell/api/document_types.h"

// "Mode" and "Opacity" travel in a short-lived blend dictionary; their results are not tested.
void attachModeEntry(PaintFieldRef field, int32_t mode);
void attachOpacityEntry(PaintFieldRef field, float opacity);

// A blend mode entry as "Mode" takes it: 0..15 unchanged, any other value drawn, 1 taking the
// draws above 15.
int32_t blendModeOf(int32_t entry);

void appendField(StyleParserRef parser, PaintFieldRef field);

// The overlay fill of the fill overlay popup: a random colour in the document's colour model
// with its "Mode" entry, appended with gradient 1's placement. Returns the field.
PaintFieldRef appendOverlayFill(StyleParserRef parser, int32_t fillOverlay,
                                const FillPlacement& placement);
