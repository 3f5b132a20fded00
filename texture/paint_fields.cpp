/*
 * Makes paint fields for an art style and gives them their blend settings. Each setting travels in
 * a dictionary of its own with a single entry, which is created, filled, handed to the field and
 * released within one call. appendOverlayFill joins these steps: it picks a random colour in the
 * document's colour model, makes the fill field, attaches the mode and inserts the field.
 */
#include "texture/paint_fields.h"

#include <cstring>

#include "shell/random_draw.h"
#include "shell/suites.h"

namespace {

// A new dictionary and the key of its one entry.
DictionaryRef newEntryDictionary(const char* keyText, DictKeyRef* key) {
    // The caller takes over this reference and has to release it, which attachAndRelease does.
    DictionaryRef dictionary{0};
    sDictionary->newDictionary(&dictionary);
    sDictionary->keyFromString(keyText, key);
    return dictionary;
}

void attachAndRelease(PaintFieldRef field, DictionaryRef dictionary) {
    sArtStyleParser->setBlendDictionary(field, dictionary);
    // Has to come after the field has been given the dictionary; this ends the reference held
    // since newEntryDictionary.
    sDictionary->releaseDictionary(dictionary);
}

}  // namespace

void attachModeEntry(PaintFieldRef field, int32_t mode) {
    DictKeyRef key{0};
    const DictionaryRef dictionary = newEntryDictionary("Mode", &key);
    sDictionary->setInteger(dictionary, key, mode);
    attachAndRelease(field, dictionary);
}

void attachOpacityEntry(PaintFieldRef field, float opacity) {
    DictKeyRef key{0};
    const DictionaryRef dictionary = newEntryDictionary("Opacity", &key);
    sDictionary->setReal(dictionary, key, opacity);
    attachAndRelease(field, dictionary);
}

int32_t blendModeOf(int32_t entry) {
    // " Randomised" (16); values no popup offers (negative ones of a damaged block too) are
    // drawn the same way rather than handed on as modes the host does not have.
    if (entry >= 0 && entry <= 15) return entry;
    // A draw of 0.5 gives mode 11; one of 0.8 gives 17, which is past the last mode and becomes 1.
    const int32_t mode = static_cast<int32_t>(1.0f + 20.0f * drawRandom());
    return mode > 15 ? 1 : mode;
}

void appendField(StyleParserRef parser, PaintFieldRef field) {
    sArtStyleParser->insertField(parser, -1, field);
}

PaintFieldRef appendOverlayFill(StyleParserRef parser, int32_t fillOverlay,
                                const FillPlacement& placement) {
    int16_t model = 0;
    sDocument->getColorModel(&model);
    FillStyle fill;
    std::memset(&fill, 0, sizeof fill);  // the whole colour record, not only its first member
    fill.paint = 1;
    fill.overprint = 0;
    if (model == kColorModelGray) {
        fill.color.kind = kGrayColor;
        fill.color.values[0] = drawRandom();
    } else if (model == kColorModelCmyk) {
        fill.color.kind = kFourColor;
        fill.color.values[0] = drawRandom();
        fill.color.values[1] = drawRandom();
        fill.color.values[2] = drawRandom();
        // Black stays at zero, so only the three colour inks are random and the draw count matches
        // the RGB case.
        fill.color.values[3] = 0.0f;
    } else {
        fill.color.kind = kThreeColor;
        fill.color.values[0] = drawRandom();
        fill.color.values[1] = drawRandom();
        fill.color.values[2] = drawRandom();
    }
    // Resolved after the colour, because a randomised entry makes a draw of its own and would
    // otherwise shift the channel values.
    const int32_t mode = blendModeOf(fillOverlay);
    PaintFieldRef field{0};
    sArtStyleParser->newFillField(&fill, 1, &placement, &field);
    attachModeEntry(field, mode);
    appendField(parser, field);
    return field;
}
