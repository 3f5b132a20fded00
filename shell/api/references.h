// Host references as the plug-ins hold them. Each is a 32-bit handle (0 = none) so that it has the
// same size on every platform and may be stored in a persisted parameter block; the host detects
// a handle whose object is gone instead of following it.
#pragma once

#include <cstdint>

#define NQL_REFERENCE(Name)                                     \
    struct Name {                                               \
        uint32_t id;                                            \
        friend constexpr bool operator==(Name, Name) = default; \
    };                                                          \
    static_assert(sizeof(Name) == 4, #Name " must stay 32 bits wide")

NQL_REFERENCE(PluginRef);
NQL_REFERENCE(FilterHandle);
NQL_REFERENCE(MenuItemRef);
NQL_REFERENCE(DialogRef);
NQL_REFERENCE(ItemRef);
NQL_REFERENCE(NotifierRef);
NQL_REFERENCE(TrackerRef);
NQL_REFERENCE(ListRef);
NQL_REFERENCE(EntryRef);

// Document objects.
NQL_REFERENCE(ArtRef);
NQL_REFERENCE(GradientRef);
NQL_REFERENCE(CustomColorRef);
NQL_REFERENCE(SwatchRef);
NQL_REFERENCE(ArtStyleRef);
NQL_REFERENCE(StyleParserRef);
NQL_REFERENCE(PaintFieldRef);
NQL_REFERENCE(DictionaryRef);
NQL_REFERENCE(DictKeyRef);
NQL_REFERENCE(SymbolRef);
NQL_REFERENCE(ViewRef);

#undef NQL_REFERENCE

// A memory handle of "AI MdMemory Suite": a pointer to the pointer to the block. It lives only in
// the process, never in a persisted block.
using MemoryHandle = void**;
