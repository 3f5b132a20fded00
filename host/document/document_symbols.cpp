// Symbols: named copies of art.
#include <unordered_set>

#include "host/document/document_internals.h"
#include "host/document/names.h"

namespace nql::doc {

size_t Document::symbolCount() const {
    return list(ListId::symbols).size();
}

Result<SymbolHandle> Document::symbolAt(size_t index) const {
    return entryAt<ObjectKind::symbol>(ListId::symbols, index);
}

Result<SymbolHandle> Document::newSymbol(ArtHandle art) {
    const Path* p = path(art);
    if (!p) return Error::invalidHandle;
    std::unordered_set<std::string> taken;
    for (uint32_t handle : list(ListId::symbols)) {
        // A list entry whose handle yields no symbol is skipped and so reserves no name.
        if (const Symbol* s = symbol(SymbolHandle{handle})) taken.insert(s->name);
    }
    // Numbering fills gaps: with "Symbol 1" and "Symbol 3" taken, the new one is "Symbol 2". The
    // path itself goes into the symbol, not the art's handle.
    return addToList<ObjectKind::symbol>(ListId::symbols, {numberedName("Symbol", 1, taken), *p});
}

Result<SymbolHandle> Document::addSymbol(Symbol symbol) {
    // The name is tested first, so a symbol with both a bad name and bad art reports invalidValue.
    if (!isValidUtf8(symbol.name)) return Error::invalidValue;
    if (Status s = checkPath(symbol.art); !s) return s.error();
    return addToList<ObjectKind::symbol>(ListId::symbols, std::move(symbol));
}

}  // namespace nql::doc
