// The version block is a tree of nodes, each a length, a value length, a type (1 for text), a
// terminated UTF-16 key, the value and the children, every part aligned to 4 bytes from the
// start of the block. The root holds the fixed version numbers; its children "StringFileInfo"
// (string tables of key/value texts) and "VarFileInfo" (the translations) hold the rest.
#include "host/runtime/resources/version_info.h"

#include <algorithm>

#include "host/runtime/resources/byte_reader.h"
#include "host/runtime/resources/resource_file.h"
#include "host/runtime/resources/utf16.h"

namespace nql::res {
namespace {

constexpr uint16_t kTextType = 1;
constexpr uint32_t kFixedInfoSignature = 0xFEEF04BD;
constexpr size_t kFixedInfoSize = 52;
constexpr size_t kNodeHeader = 6;
constexpr const char* kStructure = "version block";

// The value is a view into the block, not a copy, so a node must not outlive the block's bytes.
// firstChild and end are offsets from the start of the block, not of the node.
struct Node {
    std::string key;
    uint16_t type = 0;
    std::span<const uint8_t> value;
    size_t firstChild = 0;
    size_t end = 0;
};

size_t align4(size_t offset) {
    return (offset + 3) / 4 * 4;
}

// Reads the node at `start`, which must end by `limit`.
Node readNode(std::span<const uint8_t> block, size_t start, size_t limit, const std::string& what) {
    // The node's length is not known yet, so this reader may see up to the limit. The second
    // reader below is cut to the stated length, which keeps the key and the value from running
    // into the next node.
    ByteReader head(block.subspan(start, limit - start), kStructure, start);
    uint16_t length = head.u16(what + " length");
    uint16_t valueLength = head.u16(what + " value length");
    uint16_t type = head.u16(what + " type");
    // The lower bound also keeps children moving: a node of length 0 would make it read the same
    // offset for ever.
    if (length < kNodeHeader || length > limit - start) {
        head.failAt(0, what + " has a bad length " + std::to_string(length) + " (" +
                           std::to_string(limit - start) + " bytes available)");
    }
    ByteReader node(block.subspan(start, length), kStructure, start);
    node.bytes(kNodeHeader, what + " header");
    Node parsed;
    parsed.type = type;
    parsed.key = node.utf16z(what + " key");
    // Nodes start at multiples of 4, so rounding within the node matches rounding within the
    // block. In the root the 6-byte header and the 32 bytes of "VS_VERSION_INFO" with its
    // terminator end at 38, so the value starts at 40.
    node.align(4);
    // Text lengths count characters, though some compilers count bytes; a text value is read
    // to its terminator anyway, so it is only held to the node's end.
    size_t valueBytes = type == kTextType
                            ? std::min<size_t>(size_t{valueLength} * 2, node.remaining())
                            : valueLength;
    parsed.value = node.bytes(valueBytes, what + " value");
    node.align(4);
    parsed.firstChild = start + node.offset();
    parsed.end = start + length;
    return parsed;
}

// Each child starts at the previous one's end rounded up to 4: one ending at 50 is followed by one
// at 52. The rounding may pass the parent's end when the last padding is missing, and the loop
// then stops. Children are bounded by the parent's end, not by the block's.
std::vector<Node> children(std::span<const uint8_t> block, const Node& parent,
                           const std::string& what) {
    std::vector<Node> nodes;
    for (size_t at = parent.firstChild; at < parent.end; at = align4(nodes.back().end)) {
        nodes.push_back(readNode(block, at, parent.end, what + " " + std::to_string(nodes.size())));
    }
    return nodes;
}

// Stops at the first zero unit, or takes all whole units when there is none. Both bytes of a unit
// must be zero, so a character such as U+0100, whose low byte is zero, does not end the text.
std::string text(std::span<const uint8_t> value) {
    size_t units = value.size() / 2;
    size_t length = 0;
    while (length < units && (value[2 * length] | value[2 * length + 1]) != 0) ++length;
    return utf16ToUtf8(value.first(2 * length));
}

void readFixedInfo(VersionInfo& info, const Node& root, size_t start) {
    ByteReader fixed(root.value, kStructure, start);
    // Checked before any field is read. A longer value is accepted and its extra bytes are
    // ignored.
    if (root.value.size() < kFixedInfoSize) {
        fixed.fail("the fixed version information holds " + std::to_string(root.value.size()) +
                   " bytes, not " + std::to_string(kFixedInfoSize));
    }
    if (fixed.u32("signature") != kFixedInfoSignature) {
        fixed.failAt(0, "the fixed version information has a bad signature");
    }
    fixed.u32("structure version");
    // Each version is two 32-bit words, the high one first: 0x00010002 and 0x00030004 give 1, 2,
    // 3, 4.
    auto split = [](uint32_t high, uint32_t low, uint16_t(&parts)[4]) {
        parts[0] = static_cast<uint16_t>(high >> 16);
        parts[1] = static_cast<uint16_t>(high);
        parts[2] = static_cast<uint16_t>(low >> 16);
        parts[3] = static_cast<uint16_t>(low);
    };
    // The words are read into variables in stored order first. As arguments of split the reads
    // could happen in either order, since C++ does not fix the order in which arguments are
    // evaluated.
    uint32_t fileHigh = fixed.u32("file version");
    uint32_t fileLow = fixed.u32("file version");
    uint32_t productHigh = fixed.u32("product version");
    uint32_t productLow = fixed.u32("product version");
    split(fileHigh, fileLow, info.fileVersion);
    split(productHigh, productLow, info.productVersion);
}

// Only the first string table is read, and its key is kept to identify it. With no table,
// stringTable and strings are left as they were. Repeated names are all stored.
void readStrings(VersionInfo& info, std::span<const uint8_t> block, const Node& fileInfo) {
    auto tables = children(block, fileInfo, "string table");
    if (tables.empty()) return;
    info.stringTable = tables.front().key;
    for (const Node& entry : children(block, tables.front(), "string")) {
        info.strings.emplace_back(entry.key, text(entry.value));
    }
}

void readTranslations(VersionInfo& info, std::span<const uint8_t> block, const Node& varInfo) {
    for (const Node& var : children(block, varInfo, "variable")) {
        if (var.key != "Translation") continue;
        ByteReader pairs(var.value, kStructure,
                         static_cast<size_t>(var.value.data() - block.data()));
        // A pair takes 4 bytes: 09 04 B0 04 is language 1033 and code page 1200. Checking the
        // whole length first means the loop below cannot stop halfway through a pair; an empty
        // list adds nothing.
        if (var.value.size() % 4 != 0) {
            pairs.fail("the translation list of " + std::to_string(var.value.size()) +
                       " bytes is not a list of language and code page pairs");
        }
        while (!pairs.atEnd()) {
            uint16_t language = pairs.u16("translation language");
            uint16_t codePage = pairs.u16("translation code page");
            info.translations.emplace_back(language, codePage);
        }
    }
}

}  // namespace

// Names are compared exactly, case included, and the first of several equal names wins. The
// pointer refers into strings, so changing that vector can invalidate it; null means the name is
// absent.
const std::string* VersionInfo::value(const std::string& key) const {
    for (const auto& [name, text] : strings) {
        if (name == key) return &text;
    }
    return nullptr;
}

VersionInfo parseVersionInfo(std::span<const uint8_t> bytes) {
    Node root = readNode(bytes, 0, bytes.size(), "root");
    if (root.key != "VS_VERSION_INFO") {
        ByteReader(bytes, kStructure).failAt(0, "the root key is \"" + root.key + "\"");
    }
    VersionInfo info;
    readFixedInfo(info, root, static_cast<size_t>(root.value.data() - bytes.data()));
    // The two blocks may come in either order, and a child with another key is passed over. Bytes
    // after the root's stated end are not looked at.
    for (const Node& child : children(bytes, root, "block")) {
        if (child.key == "StringFileInfo") readStrings(info, bytes, child);
        if (child.key == "VarFileInfo") readTranslations(info, bytes, child);
    }
    return info;
}

}  // namespace nql::res
