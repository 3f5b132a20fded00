/*
 * Acquires the suites in the deliverable's import table for the outermost entry and gives them
 * back when that entry leaves. The global references below are the slots the table rows point at,
 * so the rest of the shell calls the host through them. A shared depth counter decides who does
 * the work: only a bind at depth 0 acquires and only an unbind at depth 1 releases. Each bind must
 * therefore be paired with one unbind, with calls through the references kept between the two.
 */
#include <cstdio>

#include "shell/deliverable.h"
#include "shell/suites.h"

int16_t gSuiteDepth = 0;

const BlocksSuite* sBlocks = nullptr;
const EmptySuite* sAccess = nullptr;
const MemorySuite* sMemory = nullptr;
const RealMathSuite* sRealMath = nullptr;
const ArtSuite* sArt = nullptr;
const UserSuite* sUser = nullptr;
const DocumentSuite* sDocument = nullptr;
const DocumentViewSuite* sDocumentView = nullptr;
const UndoSuite* sUndo = nullptr;
const ShapeSuite* sShape = nullptr;
const MatchingArtSuite* sMatchingArt = nullptr;
const EmptySuite* sPath = nullptr;
const PathStyleSuite* sPathStyle = nullptr;
const RandomSuite* sRandom = nullptr;
const BlendStyleSuite* sBlendStyle = nullptr;
const GradientSuite* sGradient = nullptr;
const DictionarySuite* sDictionary = nullptr;
const ArtStyleSuite* sArtStyle = nullptr;
const ArtStyleParserSuite* sArtStyleParser = nullptr;
const SymbolSuite* sSymbol = nullptr;
const SwatchListSuite* sSwatchList = nullptr;
const MenuSuite* sMenu = nullptr;
const FilterSuite* sFilter = nullptr;
const DialogBasicSuite* sDialogBasic = nullptr;
const DialogSuite* sDialog = nullptr;
const ItemSuite* sItem = nullptr;
const EmptySuite* sIcon = nullptr;
const EmptySuite* sNotifier = nullptr;
const ListSuite* sList = nullptr;
const EntrySuite* sEntry = nullptr;
const TrackerSuite* sTracker = nullptr;

NqlResult bindSuites(const BasicSuite* basicSuite) {
    if (gSuiteDepth != 0) {
        ++gSuiteDepth;  // a nested entry shares what the outer one bound
        return kNoError;
    }
    NqlResult result = kNoError;
    for (int32_t i = 0; i < kDeliverable.importCount; ++i) {
        const ImportSuiteRow& row = kDeliverable.importTable[i];
        // The row's slot is handed over as an untyped pointer, so the name and version in the row
        // must match the type of the reference it points at.
        result = basicSuite->acquireSuite(row.suiteName, row.suiteVersion, row.suiteSlot);
        if (result != kNoError) {
            // Only suites earlier in the table are bound; the alert needs the dialog manager.
            if (sDialogBasic != nullptr) {
                char text[256];
                // Text beyond 255 characters is cut off, and the terminator is still written.
                std::snprintf(text, sizeof text, "Suite Loading Error: %d, suite: %s, version: %d!",
                              static_cast<int>(result), row.suiteName,
                              static_cast<int>(row.suiteVersion));
                sDialogBasic->errorAlert(text);
            }
            break;
        }
    }
    // Counted after a failure too, so the caller still owes an unbind, which releases the rows
    // bound before the failing one.
    ++gSuiteDepth;
    return result;
}

NqlResult unbindSuites(const BasicSuite* basicSuite) {
    NqlResult result = kNoError;
    if (gSuiteDepth == 1) {
        // A release the host refuses does not keep the others: every suite is given back, and
        // the first refusal is the answer.
        for (int32_t i = 0; i < kDeliverable.importCount; ++i) {
            const ImportSuiteRow& row = kDeliverable.importTable[i];
            // A null slot holds nothing to release: if row 2 failed to bind, rows 0 and 1 are
            // given back and the slots still null are passed over.
            if (*row.suiteSlot == nullptr) continue;
            const NqlResult released = basicSuite->releaseSuite(row.suiteName, row.suiteVersion);
            // With answers 0, 5 and 7 in that order, the result is 5.
            if (result == kNoError) result = released;
            *row.suiteSlot = nullptr;
        }
    }
    --gSuiteDepth;
    return result;
}
