/*
 * Checks that a name is well-formed UTF-8 and builds numbered names that are not yet taken. The
 * check walks the text one sequence at a time, rebuilding each code point from its bytes. The
 * numbering counts upwards and asks a predicate about each candidate; the overload for a set only
 * wraps the set in such a predicate.
 */
#include "host/document/names.h"

#include <cstdint>

namespace nql::doc {

bool isValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        size_t length;
        uint32_t codePoint;
        if (lead < 0x80) {
            i += 1;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            // Reached by a continuation byte with no lead before it (0x80 to 0xBF) and by 0xF8 and
            // above.
            return false;
        }
        // A sequence cut off by the end of the text is refused before the loop reads its missing
        // bytes.
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 A9 gives 0x03, then 0x03 << 6 | 0x29 =
            // 0xE9.
            codePoint = codePoint << 6 | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are not UTF-8.
        static constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // For example, C0 AF decodes to 0x2F, which is below 0x80 and so should have been one
        // byte.
        if (codePoint < smallest[length] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::string numberedName(std::string_view base, int first,
                         const std::function<bool(const std::string&)>& taken) {
    // There is no upper limit, so the predicate must let some number through.
    for (int n = first;; ++n) {
        std::string name = std::string(base) + " " + std::to_string(n);
        if (!taken(name)) return name;
    }
}

std::string numberedName(std::string_view base, int first,
                         const std::unordered_set<std::string>& taken) {
    return numberedName(base, first, [&](const std::string& name) { return taken.contains(name); });
}

}  // namespace nql::doc
