// The layout of every suite record, pinned: a record is a row of function pointers that is only
// ever extended at its end, so each slot sits at its index times the size of a pointer on every
// platform, and a slot moved or inserted in the middle stops the build.
#include <cstddef>

#include "shell/api/core_suites.h"
#include "shell/api/dialog_suites.h"
#include "shell/api/document_suites.h"

// Compares the whole record with its number of slots, which catches a slot added at the end that
// the list below does not name yet. The stringized arguments make the message read like
// "BasicSuite has 3 slots".
#define NQL_SUITE_SIZE(suite, slots) \
    static_assert(sizeof(suite) == (slots) * sizeof(void*), #suite " has " #slots " slots")
// Ties one named slot to its index. The size check cannot see two slots swapped, and this check
// cannot see an extra one at the end, so each suite needs both. A renamed slot also stops the
// build, because offsetof names the member.
#define NQL_SUITE_SLOT(suite, slot, index) \
    static_assert(offsetof(suite, slot) == (index) * sizeof(void*), #suite "." #slot)

// This record is the one passed to bindSuites rather than bound by it. The other suites are
// obtained through its slot 0 and given back through slot 1, so a shift here would break them all.
NQL_SUITE_SIZE(BasicSuite, 3);
NQL_SUITE_SLOT(BasicSuite, acquireSuite, 0);
NQL_SUITE_SLOT(BasicSuite, releaseSuite, 1);
NQL_SUITE_SLOT(BasicSuite, isEqual, 2);

// From here on the records are ones reached through a bound reference. Binding writes the host's
// pointer through an untyped slot, so the compiler has no host-side type to compare with, and
// these checks are what holds the declared layout in place.
NQL_SUITE_SIZE(BlocksSuite, 2);
NQL_SUITE_SLOT(BlocksSuite, allocateBlock, 0);
NQL_SUITE_SLOT(BlocksSuite, freeBlock, 1);

NQL_SUITE_SIZE(MemorySuite, 2);
NQL_SUITE_SLOT(MemorySuite, newHandle, 0);
NQL_SUITE_SLOT(MemorySuite, disposeHandle, 1);

NQL_SUITE_SIZE(UserSuite, 2);
NQL_SUITE_SLOT(UserSuite, realToPascalString, 0);
NQL_SUITE_SLOT(UserSuite, pascalStringToReal, 1);

// registerFilters calls both slots in this order, passing the handle from slot 0 to slot 1.
NQL_SUITE_SIZE(FilterSuite, 2);
NQL_SUITE_SLOT(FilterSuite, addFilter, 0);
NQL_SUITE_SLOT(FilterSuite, getFilterMenuItem, 1);

NQL_SUITE_SIZE(MenuSuite, 1);
NQL_SUITE_SLOT(MenuSuite, setAutoUpdate, 0);

// The error alert is at index 1, one pointer into the record, and bindSuites may already call it
// while later suites are still unbound.
NQL_SUITE_SIZE(DialogBasicSuite, 2);
NQL_SUITE_SLOT(DialogBasicSuite, getIndexString, 0);
NQL_SUITE_SLOT(DialogBasicSuite, errorAlert, 1);

// Seven slots take 28 bytes with 4-byte pointers and 56 with 8-byte ones. The indices run from 0
// to 6, so the last one is the count less one.
NQL_SUITE_SIZE(DialogSuite, 7);
NQL_SUITE_SLOT(DialogSuite, modal, 0);
NQL_SUITE_SLOT(DialogSuite, getUserData, 1);
NQL_SUITE_SLOT(DialogSuite, getItem, 2);
NQL_SUITE_SLOT(DialogSuite, createItem, 3);
NQL_SUITE_SLOT(DialogSuite, getBoundsRect, 4);
NQL_SUITE_SLOT(DialogSuite, setBoundsRect, 5);
NQL_SUITE_SLOT(DialogSuite, setSize, 6);

// The longest record: 23 slots, 92 bytes with 4-byte pointers or 184 with 8-byte ones. Its last
// slot, index 22, starts at byte 88 or 176, which leaves room for exactly one more pointer.
NQL_SUITE_SIZE(ItemSuite, 23);
NQL_SUITE_SLOT(ItemSuite, setNotifyProc, 0);
NQL_SUITE_SLOT(ItemSuite, defaultNotify, 1);
NQL_SUITE_SLOT(ItemSuite, setText, 2);
NQL_SUITE_SLOT(ItemSuite, sendNotify, 3);
NQL_SUITE_SLOT(ItemSuite, setTrackProc, 4);
NQL_SUITE_SLOT(ItemSuite, defaultTrack, 5);
NQL_SUITE_SLOT(ItemSuite, getDialog, 6);
NQL_SUITE_SLOT(ItemSuite, getList, 7);
NQL_SUITE_SLOT(ItemSuite, show, 8);
NQL_SUITE_SLOT(ItemSuite, enable, 9);
NQL_SUITE_SLOT(ItemSuite, setFont, 10);
NQL_SUITE_SLOT(ItemSuite, setUnits, 11);
NQL_SUITE_SLOT(ItemSuite, setPrecision, 12);
// In the value slots the getter comes before its setter, while the four limits at the end have
// setters only.
NQL_SUITE_SLOT(ItemSuite, getBooleanValue, 13);
NQL_SUITE_SLOT(ItemSuite, setBooleanValue, 14);
NQL_SUITE_SLOT(ItemSuite, getIntValue, 15);
NQL_SUITE_SLOT(ItemSuite, setIntValue, 16);
NQL_SUITE_SLOT(ItemSuite, getRealValue, 17);
NQL_SUITE_SLOT(ItemSuite, setRealValue, 18);
NQL_SUITE_SLOT(ItemSuite, setMinIntValue, 19);
NQL_SUITE_SLOT(ItemSuite, setMaxIntValue, 20);
NQL_SUITE_SLOT(ItemSuite, setMinRealValue, 21);
NQL_SUITE_SLOT(ItemSuite, setMaxRealValue, 22);

NQL_SUITE_SIZE(ListSuite, 5);
NQL_SUITE_SLOT(ListSuite, insertEntry, 0);
NQL_SUITE_SLOT(ListSuite, indexEntry, 1);
NQL_SUITE_SLOT(ListSuite, findEntry, 2);
NQL_SUITE_SLOT(ListSuite, getSelectedEntry, 3);
NQL_SUITE_SLOT(ListSuite, numberOfEntries, 4);

// Here the setter of the id comes before its getter, the reverse of the value pairs in ItemSuite,
// so the order cannot be taken over from one suite to another.
NQL_SUITE_SIZE(EntrySuite, 4);
NQL_SUITE_SLOT(EntrySuite, setId, 0);
NQL_SUITE_SLOT(EntrySuite, getId, 1);
NQL_SUITE_SLOT(EntrySuite, select, 2);
NQL_SUITE_SLOT(EntrySuite, setText, 3);

NQL_SUITE_SIZE(TrackerSuite, 2);
NQL_SUITE_SLOT(TrackerSuite, getPoint, 0);
NQL_SUITE_SLOT(TrackerSuite, getModifiers, 1);

NQL_SUITE_SIZE(ArtSuite, 1);
NQL_SUITE_SLOT(ArtSuite, disposeArt, 0);

// To add a fifth slot, put it after newStar, raise the size to 5 and pin the new slot at index 4;
// the four existing lines stay as they are.
NQL_SUITE_SIZE(ShapeSuite, 4);
NQL_SUITE_SLOT(ShapeSuite, newRectangle, 0);
NQL_SUITE_SLOT(ShapeSuite, newOval, 1);
NQL_SUITE_SLOT(ShapeSuite, newRegularPolygon, 2);
NQL_SUITE_SLOT(ShapeSuite, newStar, 3);

NQL_SUITE_SIZE(PathStyleSuite, 4);
NQL_SUITE_SLOT(PathStyleSuite, getPathStyle, 0);
NQL_SUITE_SLOT(PathStyleSuite, setPathStyle, 1);
NQL_SUITE_SLOT(PathStyleSuite, getCurrentPathStyle, 2);
NQL_SUITE_SLOT(PathStyleSuite, interpolatePathStyles, 3);

// The gradient's own slots come first, then those for its stops from index 6 on. A new gradient
// slot still belongs at index 10, not beside its relatives, or the stop slots would move.
NQL_SUITE_SIZE(GradientSuite, 10);
NQL_SUITE_SLOT(GradientSuite, newGradient, 0);
NQL_SUITE_SLOT(GradientSuite, countGradients, 1);
NQL_SUITE_SLOT(GradientSuite, getNthGradient, 2);
NQL_SUITE_SLOT(GradientSuite, validateGradient, 3);
NQL_SUITE_SLOT(GradientSuite, getGradientType, 4);
NQL_SUITE_SLOT(GradientSuite, setGradientType, 5);
NQL_SUITE_SLOT(GradientSuite, countStops, 6);
NQL_SUITE_SLOT(GradientSuite, getStop, 7);
NQL_SUITE_SLOT(GradientSuite, setStop, 8);
NQL_SUITE_SLOT(GradientSuite, insertStop, 9);

NQL_SUITE_SIZE(SwatchListSuite, 5);
NQL_SUITE_SLOT(SwatchListSuite, countSwatches, 0);
NQL_SUITE_SLOT(SwatchListSuite, getNthSwatch, 1);
NQL_SUITE_SLOT(SwatchListSuite, getSwatchColor, 2);
NQL_SUITE_SLOT(SwatchListSuite, setSwatchColor, 3);
NQL_SUITE_SLOT(SwatchListSuite, insertSwatch, 4);

NQL_SUITE_SIZE(BlendStyleSuite, 2);
NQL_SUITE_SLOT(BlendStyleSuite, setBlendMode, 0);
NQL_SUITE_SLOT(BlendStyleSuite, setOpacity, 1);

// Ten slots again, but the names share nothing with GradientSuite: index 4 is newFillField here
// and getGradientType there. A call through the wrong reference type would reach another function.
NQL_SUITE_SIZE(ArtStyleParserSuite, 10);
NQL_SUITE_SLOT(ArtStyleParserSuite, newParser, 0);
NQL_SUITE_SLOT(ArtStyleParserSuite, disposeParser, 1);
NQL_SUITE_SLOT(ArtStyleParserSuite, resetParser, 2);
NQL_SUITE_SLOT(ArtStyleParserSuite, newStrokeField, 3);
NQL_SUITE_SLOT(ArtStyleParserSuite, newFillField, 4);
NQL_SUITE_SLOT(ArtStyleParserSuite, insertField, 5);
NQL_SUITE_SLOT(ArtStyleParserSuite, getField, 6);
NQL_SUITE_SLOT(ArtStyleParserSuite, removeField, 7);
NQL_SUITE_SLOT(ArtStyleParserSuite, setBlendDictionary, 8);
NQL_SUITE_SLOT(ArtStyleParserSuite, makeStyle, 9);

NQL_SUITE_SIZE(ArtStyleSuite, 3);
NQL_SUITE_SLOT(ArtStyleSuite, addNamedStyle, 0);
NQL_SUITE_SLOT(ArtStyleSuite, releaseNamedStyle, 1);
NQL_SUITE_SLOT(ArtStyleSuite, applyStyle, 2);

NQL_SUITE_SIZE(DictionarySuite, 5);
NQL_SUITE_SLOT(DictionarySuite, newDictionary, 0);
NQL_SUITE_SLOT(DictionarySuite, keyFromString, 1);
NQL_SUITE_SLOT(DictionarySuite, setInteger, 2);
NQL_SUITE_SLOT(DictionarySuite, setReal, 3);
NQL_SUITE_SLOT(DictionarySuite, releaseDictionary, 4);

// With one slot the size check already rules out a neighbour, and the slot line adds that the
// member keeps its name.
NQL_SUITE_SIZE(SymbolSuite, 1);
NQL_SUITE_SLOT(SymbolSuite, newSymbolFromArt, 0);

NQL_SUITE_SIZE(MatchingArtSuite, 1);
NQL_SUITE_SLOT(MatchingArtSuite, getMatchingArt, 0);

NQL_SUITE_SIZE(DocumentSuite, 2);
NQL_SUITE_SLOT(DocumentSuite, getColorModel, 0);
NQL_SUITE_SLOT(DocumentSuite, redraw, 1);

NQL_SUITE_SIZE(DocumentViewSuite, 6);
NQL_SUITE_SLOT(DocumentViewSuite, getNthView, 0);
NQL_SUITE_SLOT(DocumentViewSuite, viewPointToArtworkPoint, 1);
NQL_SUITE_SLOT(DocumentViewSuite, getViewCenter, 2);
NQL_SUITE_SLOT(DocumentViewSuite, setViewCenter, 3);
NQL_SUITE_SLOT(DocumentViewSuite, getViewZoom, 4);
NQL_SUITE_SLOT(DocumentViewSuite, setViewZoom, 5);

NQL_SUITE_SIZE(RealMathSuite, 3);
NQL_SUITE_SLOT(RealMathSuite, divide, 0);
NQL_SUITE_SLOT(RealMathSuite, pointAngle, 1);
NQL_SUITE_SLOT(RealMathSuite, radiansToDegrees, 2);

NQL_SUITE_SIZE(RandomSuite, 1);
NQL_SUITE_SLOT(RandomSuite, nextRandom, 0);

NQL_SUITE_SIZE(UndoSuite, 1);
NQL_SUITE_SLOT(UndoSuite, undoFilterChanges, 0);

// The record of suites the plug-ins bind but never call.
static_assert(sizeof(EmptySuite) == 4);
