// Names and versions of every suite the host offers. A suite is acquired by exactly this pair.
#pragma once

#include <cstdint>

// Pairs a suite's name with the version the plug-in asks for, so that code talking to the host
// takes both from one constant. Shutdown shows the use: it passes the name and version of
// kBlocksSuiteId to acquireSuite and the same two to releaseSuite. The constants are inline
// constexpr, so several source files can include them without duplicate definitions. A version
// number belongs to its own suite: 7 for the document suite says nothing about the path suite's 4.
struct SuiteId {
    const char* name;
    int32_t version;
};

// Shutdown acquires this suite a second time to free the globals block; acquire and release must
// name the same pair, or the extra acquisition is not given back.
inline constexpr SuiteId kBlocksSuiteId{"SP Blocks Suite", 2};
inline constexpr SuiteId kAccessSuiteId{"SP Access Suite", 3};
inline constexpr SuiteId kMemorySuiteId{"AI MdMemory Suite", 1};
inline constexpr SuiteId kRealMathSuiteId{"AI Real Math Suite", 1};
inline constexpr SuiteId kArtSuiteId{"AI Art Suite", 9};
inline constexpr SuiteId kUserSuiteId{"AI User Suite", 5};
inline constexpr SuiteId kDocumentSuiteId{"AI Document Suite", 7};
inline constexpr SuiteId kDocumentViewSuiteId{"AI Document View Suite", 7};
inline constexpr SuiteId kUndoSuiteId{"AI Undo Suite", 4};
inline constexpr SuiteId kShapeSuiteId{"AI Shape Construction Suite", 4};
inline constexpr SuiteId kMatchingArtSuiteId{"AI Matching Art Suite", 4};
inline constexpr SuiteId kPathSuiteId{"AI Path Suite", 4};
inline constexpr SuiteId kPathStyleSuiteId{"AI Path Style Suite", 5};
inline constexpr SuiteId kRandomSuiteId{"AI Random Suite", 3};
inline constexpr SuiteId kBlendStyleSuiteId{"AI Blend Style Suite", 2};
inline constexpr SuiteId kGradientSuiteId{"AI Gradient Suite", 4};
inline constexpr SuiteId kDictionarySuiteId{"AI Dictionary Suite", 5};
inline constexpr SuiteId kArtStyleSuiteId{"AI Art Style Suite", 3};
inline constexpr SuiteId kArtStyleParserSuiteId{"AI Art Style Parser Suite", 3};
inline constexpr SuiteId kSymbolSuiteId{"AI Symbol Suite", 1};
inline constexpr SuiteId kSwatchListSuiteId{"AI Swatch List Suite", 4};
inline constexpr SuiteId kMenuSuiteId{"AI Menu Suite", 7};
inline constexpr SuiteId kFilterSuiteId{"AI Filter Suite", 2};
inline constexpr SuiteId kDialogBasicSuiteId{"ADM Basic Suite", 2};
inline constexpr SuiteId kDialogSuiteId{"ADM Dialog Suite", 3};
inline constexpr SuiteId kItemSuiteId{"ADM Item Suite", 4};
inline constexpr SuiteId kIconSuiteId{"ADM Icon Suite", 1};
inline constexpr SuiteId kNotifierSuiteId{"ADM Notifier Suite", 1};
inline constexpr SuiteId kListSuiteId{"ADM List Suite", 1};
inline constexpr SuiteId kEntrySuiteId{"ADM Entry Suite", 2};
inline constexpr SuiteId kTrackerSuiteId{"ADM Tracker Suite", 1};
