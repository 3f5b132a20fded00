// Dictionaries: the plug-ins make one, fill it and release it again within a call.
#include <cmath>
#include <string>

#include "host/document/document_internals.h"

namespace nql::doc {

// Creates, fills and destroys dictionaries as document objects that stand in no list, so a caller
// reaches one only through the handle it was given.
Result<DictionaryHandle> Document::newDictionary() {
    return create(Dictionary{});
}

Status Document::setInteger(DictionaryHandle dictionary, std::string_view key, int32_t value) {
    if (!isValid(dictionary)) return Error::invalidHandle;
    // A key that is already there gets the new value, even when the old one was a real.
    edit(dictionary)->entries.insert_or_assign(std::string(key), value);
    return {};
}

Status Document::setReal(DictionaryHandle dictionary, std::string_view key, float value) {
    if (!isValid(dictionary)) return Error::invalidHandle;
    // Refused before edit, so an earlier value under the key stays.
    if (!std::isfinite(value)) return Error::invalidValue;
    edit(dictionary)->entries.insert_or_assign(std::string(key), value);
    return {};
}

Status Document::releaseDictionary(DictionaryHandle dictionary) {
    if (!isValid(dictionary)) return Error::invalidHandle;
    destroy(dictionary.value);
    return {};
}

}  // namespace nql::doc
