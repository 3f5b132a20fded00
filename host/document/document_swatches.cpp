// The swatch list.
#include <string>

#include "host/document/document_internals.h"
#include "host/document/names.h"

namespace nql::doc {

size_t Document::swatchCount() const {
    return list(ListId::swatches).size();
}

Result<SwatchHandle> Document::swatchAt(size_t index) const {
    return entryAt<ObjectKind::swatch>(ListId::swatches, index);
}

Result<SwatchHandle> Document::newSwatch(size_t index) {
    // The number is the count before the insertion plus one, so a list of three swatches gets
    // "Swatch 4". It counts entries and does not look at their names.
    return insertSwatch({"Swatch " + std::to_string(swatchCount() + 1), NoColor{}}, index);
}

Result<SwatchHandle> Document::insertSwatch(Swatch swatch, size_t index) {
    // Name and colour are both checked before the list is touched, so a refused swatch adds
    // nothing.
    if (!isValidUtf8(swatch.name)) return Error::invalidValue;
    if (Status s = checkColor(swatch.color); !s) return s.error();
    return addToList<ObjectKind::swatch>(ListId::swatches, std::move(swatch), index);
}

Result<Color> Document::swatchColor(SwatchHandle handle) const {
    const Swatch* s = swatch(handle);
    if (!s) return Error::invalidHandle;
    return s->color;
}

Status Document::setSwatchColor(SwatchHandle handle, const Color& color) {
    if (!isValid(handle)) return Error::invalidHandle;
    if (Status s = checkColor(color); !s) return s;
    // edit() is reached only with a valid handle and an accepted colour, so a refused call leaves
    // the swatch as it was.
    edit(handle)->color = color;
    return {};
}

}  // namespace nql::doc
