// Suite records of the document: art, shapes, paint styles, gradients, swatches, art styles,
// dictionaries, symbols, views, numbers, random numbers and undo. Every record is only ever
// extended at its end. Operations on a reference that is no longer valid (taken back by undo,
// disposed of, released) answer kStaleReferenceCode and change nothing; a null output pointer
// answers kBadParameterCode.
#pragma once

#include <cstdint>

#include "shell/api/document_types.h"
#include "shell/api/result_codes.h"

extern "C" {

// "AI Art Suite"
struct ArtSuite {
    NqlResult (*disposeArt)(ArtRef art);
};

// "AI Shape Construction Suite": closed paths, placed at a centre. `reversed` 1 winds the path
// the other way.
struct ShapeSuite {
    NqlResult (*newRectangle)(float centerH, float centerV, float width, float height,
                              int32_t reversed, ArtRef* art);
    NqlResult (*newOval)(float centerH, float centerV, float width, float height, int32_t reversed,
                         ArtRef* art);
    // kBadParameterCode for fewer than 3 sides.
    NqlResult (*newRegularPolygon)(int32_t sides, float centerH, float centerV, float radius,
                                   int32_t reversed, ArtRef* art);
    // Points alternate between the two radii, the first on `radius1`; kBadParameterCode for
    // fewer than 2 points.
    NqlResult (*newStar)(int32_t points, float centerH, float centerV, float radius1, float radius2,
                         int32_t reversed, ArtRef* art);
};

// "AI Path Style Suite"
struct PathStyleSuite {
    NqlResult (*getPathStyle)(ArtRef art, PathStyle* style);
    NqlResult (*setPathStyle)(ArtRef art, const PathStyle* style);
    // The style new artwork would get.
    NqlResult (*getCurrentPathStyle)(PathStyle* style);
    // `result` = a + (b - a) x fraction, colour by colour and placement by placement; `result`
    // may be `a` or `b`.
    NqlResult (*interpolatePathStyles)(const PathStyle* a, const PathStyle* b, PathStyle* result,
                                       float fraction);
};

// "AI Gradient Suite"
struct GradientSuite {
    // A new linear gradient of two stops (white at 0, black at 100).
    NqlResult (*newGradient)(GradientRef* gradient);
    NqlResult (*countGradients)(int32_t* count);
    // kNotFoundCode past the end of the document's gradient list.
    NqlResult (*getNthGradient)(int32_t index, GradientRef* gradient);
    // Non-zero while the gradient exists in the document.
    int32_t (*validateGradient)(GradientRef gradient);
    NqlResult (*getGradientType)(GradientRef gradient, int32_t* type);
    // kBadParameterCode for a type other than linear or radial.
    NqlResult (*setGradientType)(GradientRef gradient, int32_t type);
    NqlResult (*countStops)(GradientRef gradient, int16_t* count);
    // kBadParameterCode for an index outside the stops.
    NqlResult (*getStop)(GradientRef gradient, int16_t index, GradientStop* stop);
    NqlResult (*setStop)(GradientRef gradient, int16_t index, const GradientStop* stop);
    // The later stops move up; index may equal the count (append).
    NqlResult (*insertStop)(GradientRef gradient, int16_t index, const GradientStop* stop);
};

// "AI Swatch List Suite": the swatches of the current document, counted from 0.
struct SwatchListSuite {
    NqlResult (*countSwatches)(int32_t* count);
    // A null reference past the end.
    SwatchRef (*getNthSwatch)(int32_t index);
    NqlResult (*getSwatchColor)(SwatchRef swatch, Color* color);
    NqlResult (*setSwatchColor)(SwatchRef swatch, const Color* color);
    // A new swatch before `index`; -1 appends it.
    NqlResult (*insertSwatch)(int32_t index, SwatchRef* swatch);
};

// "AI Blend Style Suite"
struct BlendStyleSuite {
    // kBadParameterCode for a mode outside 0..15.
    NqlResult (*setBlendMode)(ArtRef art, int32_t mode);
    // The opacity is kept within 0..1.
    NqlResult (*setOpacity)(ArtRef art, float opacity);
};

// "AI Art Style Parser Suite": an art style taken apart into paint fields in stacking order
// (position 0 paints first, at the bottom).
struct ArtStyleParserSuite {
    NqlResult (*newParser)(StyleParserRef* parser);
    NqlResult (*disposeParser)(StyleParserRef parser);
    // Empties the parser and gives it the two fields of a new style: a fill and a stroke, both
    // painting nothing.
    NqlResult (*resetParser)(StyleParserRef parser);
    // A stroke field paints the stroke's colour, or nothing when the stroke does not paint.
    NqlResult (*newStrokeField)(const StrokeStyle* stroke, const FillPlacement* placement,
                                PaintFieldRef* field);
    // A fill field paints the fill's colour (its paint flag is not looked at). `overlay` 1 marks
    // a field of one flat colour laid over the fields below; the host draws both kinds alike.
    NqlResult (*newFillField)(const FillStyle* fill, int32_t overlay,
                              const FillPlacement* placement, PaintFieldRef* field);
    // Position -1 appends; later fields move up.
    NqlResult (*insertField)(StyleParserRef parser, int32_t position, PaintFieldRef field);
    NqlResult (*getField)(StyleParserRef parser, int32_t position, PaintFieldRef* field);
    // `dispose` 1 also frees the field.
    NqlResult (*removeField)(StyleParserRef parser, PaintFieldRef field, int32_t dispose);
    // The field keeps its own copy of the dictionary's entries.
    NqlResult (*setBlendDictionary)(PaintFieldRef field, DictionaryRef dictionary);
    NqlResult (*makeStyle)(StyleParserRef parser, ArtStyleRef* style);
};

// "AI Art Style Suite"
struct ArtStyleSuite {
    // Gives a style a name in the document's list of named styles; with `uniqueName` 1 a taken
    // name gets a number appended ("name 2"), else a taken name answers kBadParameterCode.
    NqlResult (*addNamedStyle)(const char* name, ArtStyleRef style, int32_t uniqueName,
                               ArtStyleRef* named);
    // Removes the name; art that shows the style keeps it.
    NqlResult (*releaseNamedStyle)(ArtStyleRef named);
    NqlResult (*applyStyle)(ArtRef art, ArtStyleRef style);
};

// "AI Dictionary Suite"
struct DictionarySuite {
    NqlResult (*newDictionary)(DictionaryRef* dictionary);
    NqlResult (*keyFromString)(const char* text, DictKeyRef* key);
    NqlResult (*setInteger)(DictionaryRef dictionary, DictKeyRef key, int32_t value);
    NqlResult (*setReal)(DictionaryRef dictionary, DictKeyRef key, float value);
    NqlResult (*releaseDictionary)(DictionaryRef dictionary);
};

// "AI Symbol Suite"
struct SymbolSuite {
    // A new symbol whose artwork is a copy of `art`; the art stays in the document.
    NqlResult (*newSymbolFromArt)(ArtRef art, int32_t options, SymbolRef* symbol);
};

// "AI Matching Art Suite"
struct MatchingArtSuite {
    // The art that matches any of the specs, as a memory handle of an ArtRef array that the
    // caller disposes of with "AI MdMemory Suite"; with no match *matches is null and *count 0.
    NqlResult (*getMatchingArt)(const MatchingArtSpec* specs, int16_t specCount,
                                MemoryHandle* matches, int32_t* count);
};

// "AI Document Suite"
struct DocumentSuite {
    NqlResult (*getColorModel)(int16_t* model);
    NqlResult (*redraw)();
};

// "AI Document View Suite"
struct DocumentViewSuite {
    // kNotFoundCode past the last view; view 0 always exists while a document is open.
    NqlResult (*getNthView)(int32_t index, ViewRef* view);
    NqlResult (*viewPointToArtworkPoint)(ViewRef view, const ViewPoint* point, RealPoint* artwork);
    NqlResult (*getViewCenter)(ViewRef view, RealPoint* center);
    NqlResult (*setViewCenter)(ViewRef view, const RealPoint* center);
    NqlResult (*getViewZoom)(ViewRef view, float* zoom);
    // The zoom is kept within the host's limits (1/64 to 64).
    NqlResult (*setViewZoom)(ViewRef view, float zoom);
};

// "AI Real Math Suite"
struct RealMathSuite {
    // a / b; 0 when b is 0.
    float (*divide)(float a, float b);
    // Angle in radians of the line from `a` to `b`, in -pi..pi.
    float (*pointAngle)(const RealPoint* a, const RealPoint* b);
    float (*radiansToDegrees)(float radians);
};

// "AI Random Suite"
struct RandomSuite {
    // The next uniform real in [0, 1) of the host's one generator.
    float (*nextRandom)();
};

// "AI Undo Suite"
struct UndoSuite {
    // Takes the document back to where it was when the current filter call began; the objects
    // the call made are gone and their references no longer valid.
    NqlResult (*undoFilterChanges)();
};

}  // extern "C"
