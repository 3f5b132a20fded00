#include "texture/texture_generator.h"

#include <algorithm>

#include "shell/random_draw.h"
#include "shell/suites.h"
#include "texture/fill_combine.h"
#include "texture/gradient_fill.h"
#include "texture/gradient_links.h"
#include "texture/line_gradient.h"
#include "texture/overlay_colours.h"
#include "texture/paint_fields.h"
#include "texture/stop_operations.h"
#include "texture/texture_shape.h"

namespace {

constexpr int32_t kNoOverlayFill = 17;  // " No randomized fill applied"
// The dialog offers at most 40 repeats; a damaged block's larger count would run for hours.
constexpr int32_t kMaxFillRepeats = 40;

// What one run works on besides the parameter block.
struct TextureRun {
    LineSettings line1, line2;
    PathStyle styleA, styleB;  // working copies of the current paint style
    float baseLength;          // the current style's gradient length, base of both placements
    ArtRef shape;
    GradientRef source;
    WorkingStops stops;
    OverlayColour overlay1, overlay2;
    StyleParserRef parser;
    PaintFieldRef lastField;  // the paint field appended last
};

// The end of every run that gets this far, quiet stops included: previews ask for a redraw.
NqlResult finishRun(const TextureParams& p) {
    if (p.finalRun == 0) sDocument->redraw();
    return kNoError;
}

// Gives the shape a style of its own at once, so it never shows the current paint style.
NqlResult applyEmptyStyle(ArtRef shape) {
    StyleParserRef parser{0};
    ArtStyleRef style{0};
    ArtStyleRef named{0};
    sArtStyleParser->newParser(&parser);
    sArtStyleParser->resetParser(parser);
    sArtStyleParser->makeStyle(parser, &style);
    sArtStyleParser->disposeParser(parser);
    sArtStyle->addNamedStyle(" Empty style", style, 1, &named);
    sArtStyle->applyStyle(shape, named);
    return sArtStyle->releaseNamedStyle(named);
}

// The current fill's gradient, else the last run's while it still exists, else the document's
// first gradient. False when there is none.
bool chooseSourceGradient(const TextureParams& p, const PathStyle& current, GradientRef* source) {
    if (current.fill.color.kind == kGradientColor) {
        *source = current.fill.color.gradient.gradient;
        return true;
    }
    if (sGradient->validateGradient(p.lastGradient) != 0) {
        *source = p.lastGradient;
        return true;
    }
    GradientRef first{0};
    sGradient->getNthGradient(0, &first);
    if (sGradient->validateGradient(first) != 0) {
        *source = first;
        return true;
    }
    return false;
}

// A line gradient with its type set, from the working stops of its line.
NqlResult buildTypedLineGradient(TextureRun& run, const LineSettings& line,
                                 const GradientStop& startStop, const GradientStop& endStop,
                                 const OverlayColour& overlay, PassCounting counting,
                                 GradientRef* gradient) {
    NqlResult code = line.copySource != 0
                         ? buildFromSource(line, run.source, run.stops, gradient)
                         : buildLineGradient(line, startStop, endStop, overlay, counting, gradient);
    if (code != kNoError) return code;
    return setLineGradientType(*gradient, line.gradientType);
}

void appendLastField(TextureRun& run, PaintFieldRef field) {
    appendField(run.parser, field);
    run.lastField = field;
}

// The stroke, the overlay fill and gradient 1's fill.
NqlResult startArtStyle(const TextureParams& p, TextureRun& run) {
    GradientRef gradient1{0};
    if (NqlResult code =
            buildTypedLineGradient(run, run.line1, run.stops.firstStop1, run.stops.lastStop1,
                                   run.overlay1, PassCounting::passesLetThrough, &gradient1)) {
        return code;
    }
    const FillPlacement placement1 =
        prepareGradientFill(run.styleA, gradient1, run.line1, run.baseLength);

    sArtStyleParser->newParser(&run.parser);
    sArtStyleParser->resetParser(run.parser);
    PaintFieldRef field{0};
    sArtStyleParser->newStrokeField(&run.styleA.stroke, &placement1, &field);
    appendLastField(run, field);
    if (p.fillOverlay != kNoOverlayFill) {
        run.lastField = appendOverlayFill(run.parser, p.fillOverlay, placement1);
    }
    sArtStyleParser->newFillField(&run.styleA.fill, 0, &placement1, &field);
    appendLastField(run, field);
    if (run.line1.randomOpacity != 0) attachOpacityEntry(run.lastField, drawRandom());
    return kNoError;
}

// One gradient-2 fill per repeat. Each repeat's blend mode goes to the field before its own, so
// the last gradient-2 fill has no "Mode".
NqlResult appendFillRepeats(const TextureParams& p, TextureRun& run) {
    const int32_t repeats = std::min(p.fillRepeats, kMaxFillRepeats);
    for (int32_t i = 0; i < repeats; ++i) {
        GradientRef gradient2{0};
        if (NqlResult code =
                buildTypedLineGradient(run, run.line2, run.stops.firstStop2, run.stops.lastStop2,
                                       run.overlay2, PassCounting::everyPass, &gradient2)) {
            return code;
        }
        const FillPlacement placement2 =
            prepareGradientFill(run.styleB, gradient2, run.line2, run.baseLength);
        combineFills(p.combine, run.styleA, run.styleB);
        linkAfterRepeat(p, i, run.line1, run.line2);
        attachModeEntry(run.lastField, blendModeOf(p.blendMode));
        PaintFieldRef field{0};
        sArtStyleParser->newFillField(&run.styleB.fill, 0, &placement2, &field);
        appendLastField(run, field);
        if (run.line2.randomOpacity != 0) attachOpacityEntry(run.lastField, drawRandom());
    }
    return kNoError;
}

// Strikes the reset parser's own two fields, makes the style and names it.
NqlResult finishArtStyle(const TextureParams& p, TextureRun& run) {
    for (int removal = 0; removal < 2; ++removal) {
        PaintFieldRef field{0};
        sArtStyleParser->getField(run.parser, 0, &field);
        sArtStyleParser->removeField(run.parser, field, 1);
    }
    ArtStyleRef style{0};
    ArtStyleRef named{0};
    sArtStyleParser->makeStyle(run.parser, &style);
    sArtStyleParser->disposeParser(run.parser);
    sArtStyle->addNamedStyle(" Weftblend Style", style, 1, &named);
    sArtStyle->applyStyle(run.shape, named);
    if (p.noPermanentStyle != 0) {
        if (NqlResult code = sArtStyle->releaseNamedStyle(named)) return code;
    }
    return kNoError;
}

}  // namespace

NqlResult buildTexture(TextureParams& p) {
    // After a live preview "AI Go" keeps the previewed artwork as the result.
    if (p.finalRun != 0 && p.previewBuilt != 0) {
        p.previewBuilt = 0;
        return kNoError;
    }
    // Takes away an earlier preview of the same filter call.
    if (NqlResult code = sUndo->undoFilterChanges()) return code;

    TextureRun run{};
    deriveLineSettings(p, run.line1, run.line2);
    sPathStyle->getCurrentPathStyle(&run.styleA);
    sPathStyle->getCurrentPathStyle(&run.styleB);
    run.baseLength = run.styleA.fill.color.gradient.length;

    run.shape = makeTextureShape(p);
    if (NqlResult code = applyEmptyStyle(run.shape)) return code;
    linkBeforeFirstRepeat(p, run.line1, run.line2);
    if (!prepareSpacing(run.line1) || !prepareSpacing(run.line2)) return finishRun(p);

    if (!chooseSourceGradient(p, run.styleA, &run.source)) {
        sArt->disposeArt(run.shape);
        return finishRun(p);
    }
    int16_t sourceStops = 0;
    if (NqlResult code = readWorkingStops(run.source, run.stops, sourceStops)) return code;
    // The overlay colours come from the stops as read, before the stop operation.
    chooseOverlayColour(p.overlay1, run.stops.firstStop1, run.stops.lastStop1, run.overlay1);
    chooseOverlayColour(run.line2.overlayChoice, run.stops.firstStop1, run.stops.lastStop1,
                        run.overlay2);
    applyStopOperation(p.stopsMode, run.stops);

    if (NqlResult code = startArtStyle(p, run)) return code;
    if (NqlResult code = appendFillRepeats(p, run)) return code;
    if (NqlResult code = finishArtStyle(p, run)) return code;
    if (p.addToSymbols != 0) {
        SymbolRef symbol{0};
        if (NqlResult code = sSymbol->newSymbolFromArt(run.shape, 0, &symbol)) return code;
    }
    p.lastGradient = run.source;
    return finishRun(p);
}
