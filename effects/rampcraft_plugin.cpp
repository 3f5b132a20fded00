// The effects deliverable: its import table and what its shell does differently.
#include "effects/effects_filter.h"
#include "shell/api/suite_names.h"
#include "shell/deliverable.h"

namespace {

// Each row ties a suite identifier to the pointer the effects code calls that suite through, such
// as sRealMath in computeRunValues or sGradient in readStop, so the two have to stay matched.
const ImportSuiteRow kImportTable[] = {
    NQL_IMPORT_ROW(kBlocksSuiteId, sBlocks),
    NQL_IMPORT_ROW(kAccessSuiteId, sAccess),
    NQL_IMPORT_ROW(kMemorySuiteId, sMemory),
    NQL_IMPORT_ROW(kRealMathSuiteId, sRealMath),
    NQL_IMPORT_ROW(kArtSuiteId, sArt),
    NQL_IMPORT_ROW(kUserSuiteId, sUser),
    NQL_IMPORT_ROW(kDocumentSuiteId, sDocument),
    NQL_IMPORT_ROW(kDocumentViewSuiteId, sDocumentView),
    NQL_IMPORT_ROW(kUndoSuiteId, sUndo),
    NQL_IMPORT_ROW(kMatchingArtSuiteId, sMatchingArt),
    NQL_IMPORT_ROW(kPathSuiteId, sPath),
    NQL_IMPORT_ROW(kPathStyleSuiteId, sPathStyle),
    NQL_IMPORT_ROW(kRandomSuiteId, sRandom),
    NQL_IMPORT_ROW(kBlendStyleSuiteId, sBlendStyle),
    NQL_IMPORT_ROW(kGradientSuiteId, sGradient),
    NQL_IMPORT_ROW(kSwatchListSuiteId, sSwatchList),
    NQL_IMPORT_ROW(kMenuSuiteId, sMenu),
    NQL_IMPORT_ROW(kFilterSuiteId, sFilter),
    NQL_IMPORT_ROW(kDialogBasicSuiteId, sDialogBasic),
    NQL_IMPORT_ROW(kDialogSuiteId, sDialog),
    NQL_IMPORT_ROW(kItemSuiteId, sItem),
    NQL_IMPORT_ROW(kIconSuiteId, sIcon),
    NQL_IMPORT_ROW(kNotifierSuiteId, sNotifier),
    NQL_IMPORT_ROW(kListSuiteId, sList),
    NQL_IMPORT_ROW(kEntrySuiteId, sEntry),
    NQL_IMPORT_ROW(kTrackerSuiteId, sTracker),
};
// Stops the build when a row is added or dropped without changing this number; it cannot notice a
// wrong pairing.
static_assert(sizeof kImportTable / sizeof kImportTable[0] == 26);

}  // namespace

// The values are matched to Deliverable by position, so their order matters.
// markSelectionCacheEmpty only resets the two cache fields; unlike releaseSelection it gives no
// list back to the host.
const Deliverable kDeliverable = {
    "QP27_Rampcraft",
    kImportTable,
    static_cast<int32_t>(sizeof kImportTable / sizeof kImportTable[0]),
    {1, 0, 0, 2, 0, 0, 0},
    true,
    markSelectionCacheEmpty,
    getEffectsParameters,
    goEffects,
};
