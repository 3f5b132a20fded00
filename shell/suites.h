// The suites a deliverable imports: one global reference per suite, bound for the length of an
// outermost PluginMain call by walking the deliverable's import table.
#pragma once

#include <cstdint>

#include "shell/api/core_suites.h"
#include "shell/api/dialog_suites.h"
#include "shell/api/document_suites.h"

struct ImportSuiteRow {
    const char* suiteName;
    int32_t suiteVersion;
    const void** suiteSlot;
};

// Entries of PluginMain that currently hold the suites.
extern int16_t gSuiteDepth;

extern const BlocksSuite* sBlocks;
extern const EmptySuite* sAccess;
extern const MemorySuite* sMemory;
extern const RealMathSuite* sRealMath;
extern const ArtSuite* sArt;
extern const UserSuite* sUser;
extern const DocumentSuite* sDocument;
extern const DocumentViewSuite* sDocumentView;
extern const UndoSuite* sUndo;
extern const ShapeSuite* sShape;
extern const MatchingArtSuite* sMatchingArt;
extern const EmptySuite* sPath;
extern const PathStyleSuite* sPathStyle;
extern const RandomSuite* sRandom;
extern const BlendStyleSuite* sBlendStyle;
extern const GradientSuite* sGradient;
extern const DictionarySuite* sDictionary;
extern const ArtStyleSuite* sArtStyle;
extern const ArtStyleParserSuite* sArtStyleParser;
extern const SymbolSuite* sSymbol;
extern const SwatchListSuite* sSwatchList;
extern const MenuSuite* sMenu;
extern const FilterSuite* sFilter;
extern const DialogBasicSuite* sDialogBasic;
extern const DialogSuite* sDialog;
extern const ItemSuite* sItem;
extern const EmptySuite* sIcon;
extern const EmptySuite* sNotifier;
extern const ListSuite* sList;
extern const EntrySuite* sEntry;
extern const TrackerSuite* sTracker;

// The slot of a suite reference, as an import table row holds it.
template <class Suite>
constexpr const void** suiteSlot(const Suite*& reference) {
    return reinterpret_cast<const void**>(&reference);
}

// One row of an import table: a suite's name and version and the reference it binds.
#define NQL_IMPORT_ROW(id, reference) \
    { (id).name, (id).version, suiteSlot(reference) }

NqlResult bindSuites(const BasicSuite* basicSuite);
NqlResult unbindSuites(const BasicSuite* basicSuite);
