// A plug-in's compiled resources: the Win32 .res stream that the resource compiler makes from
// resources/*.rc, embedded in the plug-in library. The host reads it from the file (never by
// running plug-in code), the way the platform reads a library's resource section.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace nql::res {

// Thrown for a damaged or missing resource stream; the text says what is wrong and where.
class ResourceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Resource types the host reads (numeric ids of the resource format).
inline constexpr uint16_t kTypeIcon = 3;
inline constexpr uint16_t kTypeDialog = 5;
inline constexpr uint16_t kTypeString = 6;
inline constexpr uint16_t kTypeGroupIcon = 14;
inline constexpr uint16_t kTypeVersion = 16;
inline constexpr uint16_t kLanguageEnglishUs = 1033;

// A type or name: a number or a string (strings compare case-insensitively, as the platform does).
using ResourceKey = std::variant<uint16_t, std::string>;

// Whether two keys name the same type or name: equal numbers, or strings equal ignoring ASCII
// case (resource compilers store user-defined type names upper-cased).
bool sameKey(const ResourceKey& a, const ResourceKey& b);

// "16000" or "PIPL": a key as messages show it.
std::string keyText(const ResourceKey& key);

struct Resource {
    ResourceKey type;
    ResourceKey name;
    uint16_t language = 0;
    std::vector<uint8_t> data;
};

class ResourceFile {
  public:
    // Parses a complete .res stream; throws ResourceError when it is truncated or malformed.
    static ResourceFile parse(std::span<const uint8_t> bytes);
    // The resources of a library's resource directory, however they were read.
    static ResourceFile fromResources(std::vector<Resource> resources);

    // The resource of this type and name; the given language first, then any language.
    const Resource* find(const ResourceKey& type, const ResourceKey& name,
                         uint16_t language = kLanguageEnglishUs) const;
    // Every resource, ordered by type, name and language (numbers before names, in ascending
    // order), so a listing is the same whichever compiler, linker or reader made the file.
    const std::vector<Resource>& all() const { return resources_; }

    // String resource `id` (from the string tables), converted to UTF-8; nullopt when absent.
    // An empty entry counts as absent, as the platform's string lookup treats it. English (US)
    // tables first, then any language. Throws ResourceError when the table holding it is damaged.
    std::optional<std::string> string(uint16_t id) const;

  private:
    std::vector<Resource> resources_;
};

// Reads the resource stream embedded in a Linux plug-in library file (ELF section ".rsrc").
// Throws ResourceError when the file cannot be read, is not a library, or has no resources.
std::vector<uint8_t> readEmbeddedResources(const std::string& libraryPath);
// The same for a library's bytes already read; `libraryPath` names it in messages.
std::vector<uint8_t> embeddedResourcesOf(std::vector<uint8_t> library,
                                         const std::string& libraryPath);

// The resources of a plug-in library. The Linux host reads them from the file: an ELF library's
// ".rsrc" section or a Windows library's resource directory. The Windows host asks the system's
// resource calls, with the library mapped as data so that none of its code runs. Throws
// ResourceError when the file cannot be read, is not a library, or has no resources.
ResourceFile readLibraryResources(const std::string& libraryPath);

}  // namespace nql::res
