// The host's document: art, the current paint style, gradients, swatches, art styles and their
// parser, dictionaries, symbols and views, all named by handles, and the undo transaction that
// makes one filter call one step of the document's history.
//
// Every operation that can fail returns a Status or a Result; a handle that is null, stale or of
// another kind gives Error::invalidHandle and is never followed. Indices count from 0.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/document/object_store.h"
#include "host/document/result.h"
#include "host/document/undo_journal.h"

namespace nql::doc {

// An index meaning "after the last entry" for the insert operations, and "the last entry" for
// fieldAt.
inline constexpr size_t atEnd = static_cast<size_t>(-1);

class Document {
  public:
    // An empty document: no art, no gradients, one view, a current style of a black fill.
    explicit Document(ColorModel model = ColorModel::rgb);

    ColorModel colorModel() const { return model_; }

    template <ObjectKind K>
    bool isValid(Handle<K> handle) const {
        return store_.find(handle) != nullptr;
    }

    // ---- The undo transaction and the history -------------------------------------------------
    // One filter call is one transaction. Taking back restores the document exactly as it was
    // when the transaction opened and frees every object made since (their handles become
    // invalid); it may be called any number of times and leaves the transaction open. The
    // storage of what it frees is kept for the objects the next preview makes, and released when
    // the transaction closes. Closing makes the transaction's changes one step of the history
    // (none when nothing changed).
    // Changes made while no transaction is open cannot be undone and clear the history.
    Status beginTransaction();
    Status takeBackTransaction();
    Status commitTransaction();
    bool transactionOpen() const { return open_.has_value(); }

    bool canUndo() const { return !undoSteps_.empty(); }
    bool canRedo() const { return !redoSteps_.empty(); }
    Status undo();
    Status redo();

    // ---- Art, in stacking order (the first is at the bottom) ----------------------------------
    size_t artCount() const;
    Result<ArtHandle> artAt(size_t index) const;
    const Path* path(ArtHandle art) const { return store_.find(art); }
    // Adds a path on top. invalidValue for non-finite reals or a blend mode outside 0..15;
    // invalidHandle for a paint style or art style naming an object that is not valid.
    Result<ArtHandle> addPath(Path path);
    Status disposeArt(ArtHandle art);
    Result<PaintStyle> pathStyle(ArtHandle art) const;
    Status setPathStyle(ArtHandle art, const PaintStyle& style);
    // Opacity is limited to 0..1; a mode outside 0..15 is invalidValue.
    Status setOpacity(ArtHandle art, float opacity);
    Status setBlendMode(ArtHandle art, int32_t mode);
    // Sets the attribute bits in `mask` to their values in `value` (ArtAttribute bits).
    Status setAttributes(ArtHandle art, uint32_t mask, uint32_t value);
    // A null style removes the applied style.
    Status applyArtStyle(ArtHandle art, ArtStyleHandle style);
    // The paths whose attributes, masked, equal `value`, in stacking order.
    std::vector<ArtHandle> matchingArt(uint32_t mask, uint32_t value) const;

    // ---- Shapes: closed paths painted with the current paint style, added on top --------------
    // Rectangle and oval span `width` by `height` around the centre; the polygon's corners and
    // the star's points lie on circles of the given radii, the first one straight above the
    // centre. `reversed` reverses the direction of the path. invalidValue for non-finite
    // arguments, fewer than 3 sides or 2 points, or more than maxShapeCorners corners.
    Result<ArtHandle> newRectangle(Point center, float width, float height, bool reversed = false);
    Result<ArtHandle> newOval(Point center, float width, float height, bool reversed = false);
    Result<ArtHandle> newRegularPolygon(int32_t sides, Point center, float radius,
                                        bool reversed = false);
    Result<ArtHandle> newStar(int32_t points, Point center, float radius1, float radius2,
                              bool reversed = false);

    // ---- The current paint style (what new artwork gets) --------------------------------------
    const PaintStyle& currentStyle() const { return currentStyle_; }
    Status setCurrentStyle(const PaintStyle& style);

    // ---- Gradients ----------------------------------------------------------------------------
    size_t gradientCount() const;
    Result<GradientHandle> gradientAt(size_t index) const;
    const Gradient* gradient(GradientHandle gradient) const { return store_.find(gradient); }
    // A new linear gradient named "Gradient N" with two stops: white at 0 and black at 100
    // (midpoints 50), in the kind of the document's colour model.
    Result<GradientHandle> newGradient();
    // Adds a finished gradient (reading a file): at least two stops, stops as setStop takes them.
    Result<GradientHandle> addGradient(Gradient gradient);
    Result<GradientType> gradientType(GradientHandle gradient) const;
    Status setGradientType(GradientHandle gradient, GradientType type);
    Result<size_t> stopCount(GradientHandle gradient) const;
    Result<GradientStop> stop(GradientHandle gradient, size_t index) const;
    // Midpoint and ramp point are limited to 13..87 and 0..100; a gradient colour or a
    // non-finite real is invalidValue.
    Status setStop(GradientHandle gradient, size_t index, const GradientStop& stop);
    // Inserts before stop `index` (stopCount or atEnd appends); later stops move up. The cost
    // grows with the number of stops after `index`, so appending just before the last stop, as
    // the gradient builders do, costs the same for every stop.
    Status insertStop(GradientHandle gradient, size_t index, const GradientStop& stop);
    // The opacity the gradient shows at a ramp point (opacityAt). A gradient built by inserting
    // stops in ramp order is known to be in order without a look at every stop, so a builder
    // that asks once for each stop it adds pays for a search, not for the whole gradient.
    Result<float> opacityAt(GradientHandle gradient, float rampPoint) const;

    // ---- The swatch list ----------------------------------------------------------------------
    size_t swatchCount() const;
    Result<SwatchHandle> swatchAt(size_t index) const;
    const Swatch* swatch(SwatchHandle swatch) const { return store_.find(swatch); }
    // Inserts before `index` (swatchCount or atEnd appends). A new swatch is named "Swatch N"
    // and has no colour.
    Result<SwatchHandle> newSwatch(size_t index = atEnd);
    Result<SwatchHandle> insertSwatch(Swatch swatch, size_t index = atEnd);
    Result<Color> swatchColor(SwatchHandle swatch) const;
    Status setSwatchColor(SwatchHandle swatch, const Color& color);

    // ---- Paint fields and the style parser ----------------------------------------------------
    // A stroke field takes the stroke's colour, or no colour when the stroke is off.
    Result<PaintFieldHandle> newStrokeField(const Stroke& stroke, FillPlacement placement);
    Result<PaintFieldHandle> newFillField(const Color& color, FillPlacement placement);
    const PaintField* paintField(PaintFieldHandle field) const { return store_.find(field); }
    // Copies the dictionary's "Mode" (an integer 0..15) and "Opacity" (a real, limited to 0..1)
    // into the field's blend entries, keeping entries the dictionary does not hold. Other keys
    // are ignored; a "Mode" outside 0..15 or not an integer is invalidValue.
    Status setBlendDictionary(PaintFieldHandle field, DictionaryHandle dictionary);

    // A new parser is empty; a reset one holds two fields, a fill and then a stroke, both
    // without colour. Disposing of or resetting a parser disposes of the fields it holds.
    Result<StyleParserHandle> newParser();
    Status resetParser(StyleParserHandle parser);
    Status disposeParser(StyleParserHandle parser);
    Result<size_t> fieldCount(StyleParserHandle parser) const;
    // Positions count from 0 at the top of the stacking order; atEnd is the bottom.
    Result<PaintFieldHandle> fieldAt(StyleParserHandle parser, size_t position) const;
    Status insertField(StyleParserHandle parser, size_t position, PaintFieldHandle field);
    // notFound when the field is not in the parser.
    Status removeField(StyleParserHandle parser, PaintFieldHandle field, bool disposeField);
    // A new unnamed art style holding copies of the parser's fields.
    Result<ArtStyleHandle> makeStyle(StyleParserHandle parser);

    // ---- Art styles ---------------------------------------------------------------------------
    size_t artStyleCount() const;
    Result<ArtStyleHandle> artStyleAt(size_t index) const;
    const ArtStyle* artStyle(ArtStyleHandle style) const { return store_.find(style); }
    // Adds a finished style (reading a file); nameInUse when another style has its name.
    Result<ArtStyleHandle> addArtStyle(ArtStyle style);
    // Names the style (renaming it if it had a name) and gives it back. When another style has
    // the name: with uniqueName the style is named "<name> 2", "<name> 3", ... (the first free),
    // without it the result is nameInUse.
    Result<ArtStyleHandle> registerNamedStyle(ArtStyleHandle style, std::string_view name,
                                              bool uniqueName);
    // Takes the name away; the style stays in the document and on the art it is applied to.
    Status releaseNamedStyle(ArtStyleHandle style);
    // Removes the styles released since the last time that are still unnamed and that no art
    // (in the document or a symbol) uses: nobody can reach them any more. The host calls it at
    // the end of a filter call, within its undo step.
    void dropUnreachableReleasedStyles();
    Result<ArtStyleHandle> findNamedStyle(std::string_view name) const;

    // ---- Dictionaries -------------------------------------------------------------------------
    Result<DictionaryHandle> newDictionary();
    const Dictionary* dictionary(DictionaryHandle dictionary) const {
        return store_.find(dictionary);
    }
    Status setInteger(DictionaryHandle dictionary, std::string_view key, int32_t value);
    Status setReal(DictionaryHandle dictionary, std::string_view key, float value);
    Status releaseDictionary(DictionaryHandle dictionary);

    // ---- Symbols ------------------------------------------------------------------------------
    size_t symbolCount() const;
    Result<SymbolHandle> symbolAt(size_t index) const;
    const Symbol* symbol(SymbolHandle symbol) const { return store_.find(symbol); }
    // A symbol named "Symbol N" (the first free N from 1) holding a copy of the art.
    Result<SymbolHandle> newSymbol(ArtHandle art);
    Result<SymbolHandle> addSymbol(Symbol symbol);

    // ---- Views (there is always at least view 0) ----------------------------------------------
    size_t viewCount() const;
    Result<ViewHandle> viewAt(size_t index) const;
    const View* view(ViewHandle view) const { return store_.find(view); }
    Result<ViewHandle> addView(const View& view);
    // invalidValue for a zoom that is not above 0, or non-finite reals.
    Status setView(ViewHandle view, const View& value);
    Status setViewZoom(ViewHandle view, float zoom);
    Result<Point> viewCenter(ViewHandle view) const;
    Result<float> viewZoom(ViewHandle view) const;
    Result<Point> viewToArtwork(ViewHandle view, Point point) const;

    // Same colour model, current style, lists and live objects under the same handles: what
    // "restored exactly" means.
    friend bool sameContent(const Document& a, const Document& b);

  private:
    template <class T, class Write>
    Result<HandleFor<T>> createWith(Write write);
    template <class T>
    Result<HandleFor<T>> create(T object);
    template <ObjectKind K>
    ObjectOf<K>* edit(Handle<K> handle);
    void destroy(uint32_t handle);
    void insertIntoList(ListId list, size_t index, uint32_t handle);
    void removeFromList(ListId list, uint32_t handle);
    void applyListEntry(const ListEntry& entry, bool forward);
    void forgetStyleName(const std::optional<std::string>& name, ArtStyleHandle style);
    const std::vector<uint32_t>& list(ListId list) const { return lists_[size_t(list)]; }
    template <ObjectKind K>
    Result<Handle<K>> entryAt(ListId list, size_t index) const;
    template <ObjectKind K, class Write>
    Result<Handle<K>> addToListWith(ListId list, Write write, size_t index = atEnd);
    template <ObjectKind K>
    Result<Handle<K>> addToList(ListId list, ObjectOf<K> object, size_t index = atEnd);

    // A change outside a transaction cannot be undone, and the history no longer leads back to
    // states the document had, so it is dropped.
    void beforeUnrecordedChange();
    void clearHistory();
    void discard(const UndoStep& step);
    void revert(UndoStep& step, bool freeCreated);
    void reapply(UndoStep& step);

    Status checkColor(const Color& color) const;
    Status checkStopColor(const Color& color) const;
    Status checkStyle(const PaintStyle& style) const;
    Status checkPath(const Path& path) const;
    Result<ArtHandle> addShape(std::vector<Segment> segments, bool reversed);
    Result<PaintFieldHandle> newField(PaintField field);
    Status checkField(const PaintField& field) const;
    void disposeFields(const StyleParser& parser);

    ColorModel model_;
    ObjectStore store_;
    std::array<std::vector<uint32_t>, listCount> lists_;
    PaintStyle currentStyle_;
    uint64_t currentStyleTouched_ = 0;
    std::vector<ArtStyleHandle> releasedStyles_;  // since the last dropUnreachableReleasedStyles
    // The named art styles by name, while valid.
    mutable std::unordered_map<std::string, uint32_t> styleNames_;
    mutable bool styleNamesValid_ = false;

    // Counts every change to an object (made, changed, removed, taken back or done again), so
    // what was known of one object holds while the count stays.
    uint64_t objectChanges_ = 0;
    // The gradient whose stops were last known to be in ramp order, and the count then.
    mutable uint32_t orderedGradient_ = 0;
    mutable uint64_t orderedAt_ = ~uint64_t{0};

    // The undo epoch grows when a transaction opens and after each take-back; an object whose
    // `touched` equals it has been recorded (or made) since and needs no further record.
    uint64_t epoch_ = 0;
    std::optional<UndoStep> open_;
    std::vector<UndoStep> undoSteps_;
    std::vector<UndoStep> redoSteps_;
};

// The most corners a polygon or star may have.
inline constexpr int32_t maxShapeCorners = 100000;

}  // namespace nql::doc
