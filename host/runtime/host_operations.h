// Every operation of every suite the host offers, listed once from the suite records, so the
// names the fault switch takes are the records' own: "<suite name>.<member>" for an operation,
// "acquire <suite name>" and "release <suite name>" for taking and giving back a suite. The
// compiler checks each member against its record and that every slot of a record is listed.
#pragma once

#include "shell/api/core_suites.h"
#include "shell/api/dialog_suites.h"
#include "shell/api/document_suites.h"
#include "shell/api/suite_names.h"

// S(suite id, record): every suite the host binds. The empty ones have no operations.
// clang-format off
#define NQL_HOST_SUITES(S) \
    S(kBlocksSuiteId, BlocksSuite) \
    S(kAccessSuiteId, EmptySuite) \
    S(kMemorySuiteId, MemorySuite) \
    S(kRealMathSuiteId, RealMathSuite) \
    S(kArtSuiteId, ArtSuite) \
    S(kUserSuiteId, UserSuite) \
    S(kDocumentSuiteId, DocumentSuite) \
    S(kDocumentViewSuiteId, DocumentViewSuite) \
    S(kUndoSuiteId, UndoSuite) \
    S(kShapeSuiteId, ShapeSuite) \
    S(kMatchingArtSuiteId, MatchingArtSuite) \
    S(kPathSuiteId, EmptySuite) \
    S(kPathStyleSuiteId, PathStyleSuite) \
    S(kRandomSuiteId, RandomSuite) \
    S(kBlendStyleSuiteId, BlendStyleSuite) \
    S(kGradientSuiteId, GradientSuite) \
    S(kDictionarySuiteId, DictionarySuite) \
    S(kArtStyleSuiteId, ArtStyleSuite) \
    S(kArtStyleParserSuiteId, ArtStyleParserSuite) \
    S(kSymbolSuiteId, SymbolSuite) \
    S(kSwatchListSuiteId, SwatchListSuite) \
    S(kMenuSuiteId, MenuSuite) \
    S(kFilterSuiteId, FilterSuite) \
    S(kDialogBasicSuiteId, DialogBasicSuite) \
    S(kDialogSuiteId, DialogSuite) \
    S(kItemSuiteId, ItemSuite) \
    S(kIconSuiteId, EmptySuite) \
    S(kNotifierSuiteId, EmptySuite) \
    S(kListSuiteId, ListSuite) \
    S(kEntrySuiteId, EntrySuite) \
    S(kTrackerSuiteId, TrackerSuite)
// clang-format on

// O(suite id, record, member): every operation, in the order of its record.
#define NQL_HOST_OPERATIONS(O)                                          \
    O(kBlocksSuiteId, BlocksSuite, allocateBlock)                       \
    O(kBlocksSuiteId, BlocksSuite, freeBlock)                           \
    O(kMemorySuiteId, MemorySuite, newHandle)                           \
    O(kMemorySuiteId, MemorySuite, disposeHandle)                       \
    O(kUserSuiteId, UserSuite, realToPascalString)                      \
    O(kUserSuiteId, UserSuite, pascalStringToReal)                      \
    O(kFilterSuiteId, FilterSuite, addFilter)                           \
    O(kFilterSuiteId, FilterSuite, getFilterMenuItem)                   \
    O(kMenuSuiteId, MenuSuite, setAutoUpdate)                           \
    O(kDialogBasicSuiteId, DialogBasicSuite, getIndexString)            \
    O(kDialogBasicSuiteId, DialogBasicSuite, errorAlert)                \
    O(kDialogSuiteId, DialogSuite, modal)                               \
    O(kDialogSuiteId, DialogSuite, getUserData)                         \
    O(kDialogSuiteId, DialogSuite, getItem)                             \
    O(kDialogSuiteId, DialogSuite, createItem)                          \
    O(kDialogSuiteId, DialogSuite, getBoundsRect)                       \
    O(kDialogSuiteId, DialogSuite, setBoundsRect)                       \
    O(kDialogSuiteId, DialogSuite, setSize)                             \
    O(kItemSuiteId, ItemSuite, setNotifyProc)                           \
    O(kItemSuiteId, ItemSuite, defaultNotify)                           \
    O(kItemSuiteId, ItemSuite, setText)                                 \
    O(kItemSuiteId, ItemSuite, sendNotify)                              \
    O(kItemSuiteId, ItemSuite, setTrackProc)                            \
    O(kItemSuiteId, ItemSuite, defaultTrack)                            \
    O(kItemSuiteId, ItemSuite, getDialog)                               \
    O(kItemSuiteId, ItemSuite, getList)                                 \
    O(kItemSuiteId, ItemSuite, show)                                    \
    O(kItemSuiteId, ItemSuite, enable)                                  \
    O(kItemSuiteId, ItemSuite, setFont)                                 \
    O(kItemSuiteId, ItemSuite, setUnits)                                \
    O(kItemSuiteId, ItemSuite, setPrecision)                            \
    O(kItemSuiteId, ItemSuite, getBooleanValue)                         \
    O(kItemSuiteId, ItemSuite, setBooleanValue)                         \
    O(kItemSuiteId, ItemSuite, getIntValue)                             \
    O(kItemSuiteId, ItemSuite, setIntValue)                             \
    O(kItemSuiteId, ItemSuite, getRealValue)                            \
    O(kItemSuiteId, ItemSuite, setRealValue)                            \
    O(kItemSuiteId, ItemSuite, setMinIntValue)                          \
    O(kItemSuiteId, ItemSuite, setMaxIntValue)                          \
    O(kItemSuiteId, ItemSuite, setMinRealValue)                         \
    O(kItemSuiteId, ItemSuite, setMaxRealValue)                         \
    O(kListSuiteId, ListSuite, insertEntry)                             \
    O(kListSuiteId, ListSuite, indexEntry)                              \
    O(kListSuiteId, ListSuite, findEntry)                               \
    O(kListSuiteId, ListSuite, getSelectedEntry)                        \
    O(kListSuiteId, ListSuite, numberOfEntries)                         \
    O(kEntrySuiteId, EntrySuite, setId)                                 \
    O(kEntrySuiteId, EntrySuite, getId)                                 \
    O(kEntrySuiteId, EntrySuite, select)                                \
    O(kEntrySuiteId, EntrySuite, setText)                               \
    O(kTrackerSuiteId, TrackerSuite, getPoint)                          \
    O(kTrackerSuiteId, TrackerSuite, getModifiers)                      \
    O(kArtSuiteId, ArtSuite, disposeArt)                                \
    O(kShapeSuiteId, ShapeSuite, newRectangle)                          \
    O(kShapeSuiteId, ShapeSuite, newOval)                               \
    O(kShapeSuiteId, ShapeSuite, newRegularPolygon)                     \
    O(kShapeSuiteId, ShapeSuite, newStar)                               \
    O(kPathStyleSuiteId, PathStyleSuite, getPathStyle)                  \
    O(kPathStyleSuiteId, PathStyleSuite, setPathStyle)                  \
    O(kPathStyleSuiteId, PathStyleSuite, getCurrentPathStyle)           \
    O(kPathStyleSuiteId, PathStyleSuite, interpolatePathStyles)         \
    O(kGradientSuiteId, GradientSuite, newGradient)                     \
    O(kGradientSuiteId, GradientSuite, countGradients)                  \
    O(kGradientSuiteId, GradientSuite, getNthGradient)                  \
    O(kGradientSuiteId, GradientSuite, validateGradient)                \
    O(kGradientSuiteId, GradientSuite, getGradientType)                 \
    O(kGradientSuiteId, GradientSuite, setGradientType)                 \
    O(kGradientSuiteId, GradientSuite, countStops)                      \
    O(kGradientSuiteId, GradientSuite, getStop)                         \
    O(kGradientSuiteId, GradientSuite, setStop)                         \
    O(kGradientSuiteId, GradientSuite, insertStop)                      \
    O(kSwatchListSuiteId, SwatchListSuite, countSwatches)               \
    O(kSwatchListSuiteId, SwatchListSuite, getNthSwatch)                \
    O(kSwatchListSuiteId, SwatchListSuite, getSwatchColor)              \
    O(kSwatchListSuiteId, SwatchListSuite, setSwatchColor)              \
    O(kSwatchListSuiteId, SwatchListSuite, insertSwatch)                \
    O(kBlendStyleSuiteId, BlendStyleSuite, setBlendMode)                \
    O(kBlendStyleSuiteId, BlendStyleSuite, setOpacity)                  \
    O(kArtStyleParserSuiteId, ArtStyleParserSuite, newParser)           \
    O(kArtStyleParserSuiteId, ArtStyleParserSuite, disposeParser)       \
    O(kArtStyleParserSuiteId, ArtStyleParserSuite, resetParser)         \
    O(kArtStyleParserSuiteId, ArtStyleParserSuite, newStrokeField)      \
    O(kArtStyleParserSuiteId, ArtStyleParserSuite, newFillField)        \
    O(kArtStyleParserSuiteId, ArtStyleParserSuite, insertField)         \
    O(kArtStyleParserSuiteId, ArtStyleParserSuite, getField)            \
    O(kArtStyleParserSuiteId, ArtStyleParserSuite, removeField)         \
    O(kArtStyleParserSuiteId, ArtStyleParserSuite, setBlendDictionary)  \
    O(kArtStyleParserSuiteId, ArtStyleParserSuite, makeStyle)           \
    O(kArtStyleSuiteId, ArtStyleSuite, addNamedStyle)                   \
    O(kArtStyleSuiteId, ArtStyleSuite, releaseNamedStyle)               \
    O(kArtStyleSuiteId, ArtStyleSuite, applyStyle)                      \
    O(kDictionarySuiteId, DictionarySuite, newDictionary)               \
    O(kDictionarySuiteId, DictionarySuite, keyFromString)               \
    O(kDictionarySuiteId, DictionarySuite, setInteger)                  \
    O(kDictionarySuiteId, DictionarySuite, setReal)                     \
    O(kDictionarySuiteId, DictionarySuite, releaseDictionary)           \
    O(kSymbolSuiteId, SymbolSuite, newSymbolFromArt)                    \
    O(kMatchingArtSuiteId, MatchingArtSuite, getMatchingArt)            \
    O(kDocumentSuiteId, DocumentSuite, getColorModel)                   \
    O(kDocumentSuiteId, DocumentSuite, redraw)                          \
    O(kDocumentViewSuiteId, DocumentViewSuite, getNthView)              \
    O(kDocumentViewSuiteId, DocumentViewSuite, viewPointToArtworkPoint) \
    O(kDocumentViewSuiteId, DocumentViewSuite, getViewCenter)           \
    O(kDocumentViewSuiteId, DocumentViewSuite, setViewCenter)           \
    O(kDocumentViewSuiteId, DocumentViewSuite, getViewZoom)             \
    O(kDocumentViewSuiteId, DocumentViewSuite, setViewZoom)             \
    O(kRealMathSuiteId, RealMathSuite, divide)                          \
    O(kRealMathSuiteId, RealMathSuite, pointAngle)                      \
    O(kRealMathSuiteId, RealMathSuite, radiansToDegrees)                \
    O(kRandomSuiteId, RandomSuite, nextRandom)                          \
    O(kUndoSuiteId, UndoSuite, undoFilterChanges)
