// Paint fields, the style parser and the document's art styles.
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "host/document/document_internals.h"
#include "host/document/names.h"

namespace nql::doc {
namespace {

// Builds paint fields, collects them in style parsers and turns a parser into an art style. Fields
// and parsers are objects of their own, reached by handle, while a style holds copies of the field
// values and stands in the document's list. Names of styles are looked up in styleNames_, an index
// that findNamedStyle builds when styleNamesValid_ is false and that each change of a name must
// keep in step. A style that loses its name waits in releasedStyles_ until
// dropUnreachableReleasedStyles destroys it, provided that no path or symbol uses it.
bool finite(const FillPlacement& p) {
    return std::isfinite(p.originX) && std::isfinite(p.originY) && std::isfinite(p.length);
}

// An entry that is absent passes. The range of the opacity is not tested here, only that it is
// finite.
bool acceptable(const BlendEntries& blend) {
    return (!blend.mode || blendModeNumbered(*blend.mode)) &&
           (!blend.opacity || std::isfinite(*blend.opacity));
}

}  // namespace

Status Document::checkField(const PaintField& field) const {
    if (!finite(field.placement) || !acceptable(field.blend)) return Error::invalidValue;
    return checkColor(field.color);
}

Result<PaintFieldHandle> Document::newField(PaintField field) {
    if (Status s = checkField(field); !s) return s.error();
    return create(std::move(field));
}

Result<PaintFieldHandle> Document::newStrokeField(const Stroke& stroke, FillPlacement placement) {
    // A stroke that is off still gets a field, with no color in place of its own.
    return newField(
        {PaintFieldType::stroke, stroke.on ? stroke.color : Color{NoColor{}}, placement, {}});
}

Result<PaintFieldHandle> Document::newFillField(const Color& color, FillPlacement placement) {
    return newField({PaintFieldType::fill, color, placement, {}});
}

Status Document::setBlendDictionary(PaintFieldHandle field, DictionaryHandle handle) {
    const Dictionary* d = dictionary(handle);
    if (!isValid(field) || !d) return Error::invalidHandle;
    // Changes gather in a copy, so a bad opacity after a good mode leaves the field as it was. A
    // key missing from the dictionary keeps the field's earlier entry.
    BlendEntries blend = paintField(field)->blend;
    if (auto mode = d->entries.find(modeKey); mode != d->entries.end()) {
        // The mode must have been stored with setInteger; a real is refused even when it is a
        // whole number.
        const auto* value = std::get_if<int32_t>(&mode->second);
        if (!value || !blendModeNumbered(*value)) return Error::invalidValue;
        blend.mode = *value;
    }
    if (auto opacity = d->entries.find(opacityKey); opacity != d->entries.end()) {
        // Opacity may be stored either way: an integer 1 becomes 1.0.
        const float value =
            std::visit([](auto v) { return static_cast<float>(v); }, opacity->second);
        if (!std::isfinite(value)) return Error::invalidValue;
        blend.opacity = std::clamp(value, 0.0f, 1.0f);
    }
    edit(field)->blend = blend;
    return {};
}

Result<StyleParserHandle> Document::newParser() {
    return create(StyleParser{});
}

void Document::disposeFields(const StyleParser& parser) {
    for (PaintFieldHandle field : parser.fields) {
        // A field may have been destroyed on its own while the parser still lists it.
        if (isValid(field)) destroy(field.value);
    }
}

Status Document::resetParser(StyleParserHandle parser) {
    if (!isValid(parser)) return Error::invalidHandle;
    // Both new fields are made before the parser is touched, so a failure leaves its old fields in
    // place.
    Result<PaintFieldHandle> fill = newFillField(NoColor{}, {});
    if (!fill) return fill.error();
    Result<PaintFieldHandle> stroke = newStrokeField({}, {});
    if (!stroke) {
        // No parser lists the fill yet, so it would be left behind without an owner.
        destroy(fill->value);
        return stroke.error();
    }
    StyleParser& p = *edit(parser);
    // The old fields go before the list is overwritten, since their handles are read from it.
    disposeFields(p);
    p.fields = {*fill, *stroke};
    return {};
}

Status Document::disposeParser(StyleParserHandle parser) {
    const StyleParser* p = store_.find(parser);
    if (!p) return Error::invalidHandle;
    // The fields go first, because their handles are lost with the parser.
    disposeFields(*p);
    destroy(parser.value);
    return {};
}

Result<size_t> Document::fieldCount(StyleParserHandle parser) const {
    const StyleParser* p = store_.find(parser);
    if (!p) return Error::invalidHandle;
    return p->fields.size();
}

Result<PaintFieldHandle> Document::fieldAt(StyleParserHandle parser, size_t position) const {
    const StyleParser* p = store_.find(parser);
    if (!p) return Error::invalidHandle;
    // Here atEnd means the last field, not the place after it. An empty parser falls through to
    // the range check and fails there.
    if (position == atEnd && !p->fields.empty()) position = p->fields.size() - 1;
    if (position >= p->fields.size()) return Error::outOfRange;
    return p->fields[position];
}

Status Document::insertField(StyleParserHandle parser, size_t position, PaintFieldHandle field) {
    const StyleParser* p = store_.find(parser);
    if (!p || !isValid(field)) return Error::invalidHandle;
    // Here atEnd means the place after the last field, so the new one is appended.
    if (position == atEnd) position = p->fields.size();
    if (position > p->fields.size()) return Error::outOfRange;
    // One field, one place: a second insertion would leave two entries for one removal.
    if (std::find(p->fields.begin(), p->fields.end(), field) != p->fields.end())
        return Error::invalidValue;
    std::vector<PaintFieldHandle>& fields = edit(parser)->fields;
    fields.insert(fields.begin() + static_cast<std::ptrdiff_t>(position), field);
    return {};
}

Status Document::removeField(StyleParserHandle parser, PaintFieldHandle field, bool disposeField) {
    const StyleParser* p = store_.find(parser);
    if (!p) return Error::invalidHandle;
    const auto found = std::find(p->fields.begin(), p->fields.end(), field);
    if (found == p->fields.end()) return Error::notFound;
    // An offset, unlike an iterator, does not depend on what edit does with the stored object.
    const auto offset = found - p->fields.begin();
    std::vector<PaintFieldHandle>& fields = edit(parser)->fields;
    fields.erase(fields.begin() + offset);
    // Without disposeField the field lives on outside the parser and can be inserted again.
    if (disposeField && isValid(field)) destroy(field.value);
    return {};
}

Result<ArtStyleHandle> Document::makeStyle(StyleParserHandle parser) {
    const StyleParser* p = store_.find(parser);
    if (!p) return Error::invalidHandle;
    ArtStyle style;
    for (PaintFieldHandle field : p->fields) {
        const PaintField* value = paintField(field);
        if (!value) return Error::invalidHandle;
        // The value is copied, so the style stays the same when the parser or its fields are
        // changed or destroyed later. A field that no longer exists fails the call before anything
        // is added.
        style.fields.push_back(*value);
    }
    std::optional<std::string> name = style.name;
    Result<ArtStyleHandle> added =
        addToList<ObjectKind::artStyle>(ListId::artStyles, std::move(style));
    if (added && name && styleNamesValid_) styleNames_.emplace(std::move(*name), added->value);
    return added;
}

size_t Document::artStyleCount() const {
    return list(ListId::artStyles).size();
}

Result<ArtStyleHandle> Document::artStyleAt(size_t index) const {
    return entryAt<ObjectKind::artStyle>(ListId::artStyles, index);
}

Result<ArtStyleHandle> Document::addArtStyle(ArtStyle style) {
    if (style.name) {
        if (style.name->empty() || !isValidUtf8(*style.name)) return Error::invalidValue;
        // This search also builds the index if it was out of date, so the new name can be entered
        // below.
        if (findNamedStyle(*style.name)) return Error::nameInUse;
    }
    for (const PaintField& field : style.fields) {
        if (Status s = checkField(field); !s) return s.error();
    }
    // Copied now, because the style is moved into the document before the index needs the name.
    std::optional<std::string> name = style.name;
    Result<ArtStyleHandle> added =
        addToList<ObjectKind::artStyle>(ListId::artStyles, std::move(style));
    if (added && name && styleNamesValid_) styleNames_.emplace(std::move(*name), added->value);
    return added;
}

Result<ArtStyleHandle> Document::registerNamedStyle(ArtStyleHandle style, std::string_view name,
                                                    bool uniqueName) {
    if (!isValid(style)) return Error::invalidHandle;
    if (name.empty() || !isValidUtf8(name)) return Error::invalidValue;
    auto taken = [&](const std::string& candidate) {
        const Result<ArtStyleHandle> holder = findNamedStyle(candidate);
        // The style's own name does not count as taken, so registering it again under that name
        // succeeds.
        return holder && holder->value != style.value;
    };
    std::string chosen(name);
    if (taken(chosen)) {
        if (!uniqueName) return Error::nameInUse;
        chosen = numberedName(name, 2, taken);
    }
    // An unnamed style differs from any chosen name and is edited. A style that already has the
    // name is left alone, with nothing recorded.
    if (artStyle(style)->name != chosen) {
        ArtStyle* edited = edit(style);
        // The index entry is found by the old name, so it has to go before the name is
        // overwritten.
        forgetStyleName(edited->name, style);
        edited->name = chosen;
        // The name was copied into the style above, so the string can be moved here. An index that
        // is out of date is skipped, as the next search rebuilds it from the list.
        if (styleNamesValid_) styleNames_[std::move(chosen)] = style.value;
    }
    return style;
}

Status Document::releaseNamedStyle(ArtStyleHandle style) {
    const ArtStyle* s = artStyle(style);
    if (!s) return Error::invalidHandle;
    if (!s->name) return Error::notNamed;
    ArtStyle* edited = edit(style);
    forgetStyleName(edited->name, style);
    edited->name.reset();
    // The style is not destroyed yet, since art may still use it.
    releasedStyles_.push_back(style);
    return {};
}

void Document::dropUnreachableReleasedStyles() {
    if (releasedStyles_.empty()) return;
    std::unordered_set<uint32_t> used;
    // Paths and symbols both refer to styles by handle, so both lists count as use. Null handles
    // land in the set too and do no harm.
    for (uint32_t art : list(ListId::art)) {
        if (const Path* p = path(ArtHandle{art})) used.insert(p->artStyle.value);
    }
    for (uint32_t handle : list(ListId::symbols)) {
        if (const Symbol* s = symbol(SymbolHandle{handle})) used.insert(s->art.artStyle.value);
    }
    for (ArtStyleHandle style : releasedStyles_) {
        const ArtStyle* s = artStyle(style);
        // A style may have been named again since its release, or be listed twice after two
        // releases; the second time it is already destroyed and is passed over.
        if (!s || s->name || used.contains(style.value)) continue;
        removeFromList(ListId::artStyles, style.value);
        destroy(style.value);
    }
    releasedStyles_.clear();
}

// The index of names is built at the first search after undo, redo or a take-back (which swap
// whole objects back) and kept up to date by the changes in between.
Result<ArtStyleHandle> Document::findNamedStyle(std::string_view name) const {
    if (!styleNamesValid_) {
        styleNames_.clear();
        for (uint32_t handle : list(ListId::artStyles)) {
            const ArtStyle* s = artStyle(ArtStyleHandle{handle});
            // The first entry for a name stays, so if two styles share one, the earlier in the
            // list is found.
            if (s && s->name) styleNames_.emplace(*s->name, handle);
        }
        styleNamesValid_ = true;
    }
    const auto found = styleNames_.find(std::string(name));
    if (found == styleNames_.end()) return Error::notFound;
    return ArtStyleHandle{found->second};
}

void Document::forgetStyleName(const std::optional<std::string>& name, ArtStyleHandle style) {
    if (!styleNamesValid_ || !name) return;
    const auto found = styleNames_.find(*name);
    // The entry is erased only if it belongs to this style, since another style may hold the same
    // name.
    if (found != styleNames_.end() && found->second == style.value) styleNames_.erase(found);
}

}  // namespace nql::doc
