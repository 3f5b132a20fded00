// The readers of a plug-in library's resources on any bytes. The first byte chooses the reader:
// 0 the resource stream, then every resource in it through the reader of its kind; 1 the
// property list; 2 a dialog template; 3 the version block; 4 a Windows (PE) library; 5 a Linux
// (ELF) library. Each answers or throws ResourceError; nothing else.
#include <cstdint>
#include <span>
#include <vector>

#include "host/runtime/resources/dialog_template.h"
#include "host/runtime/resources/pe_file.h"
#include "host/runtime/resources/pipl.h"
#include "host/runtime/resources/resource_file.h"
#include "host/runtime/resources/version_info.h"

namespace {

using namespace nql::res;

// Every resource through the reader of its kind, and every string of its string tables.
void readContents(const ResourceFile& resources) {
    for (const Resource& resource : resources.all()) {
        try {
            const auto* type = std::get_if<uint16_t>(&resource.type);
            const auto* name = std::get_if<uint16_t>(&resource.name);
            if (std::holds_alternative<std::string>(resource.type)) {
                (void)parsePipl(resource.data);
            } else if (type && *type == kTypeDialog) {
                (void)parseDialogTemplate(resource.data);
            } else if (type && *type == kTypeVersion) {
                (void)parseVersionInfo(resource.data);
            } else if (type && *type == kTypeString && name && *name > 0) {
                for (int i = 0; i < 16; ++i)
                    (void)resources.string(static_cast<uint16_t>((*name - 1) * 16 + i));
            }
        } catch (const ResourceError&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::span<const uint8_t> bytes(data + 1, size - 1);
    try {
        switch (data[0] % 6) {
            case 0:
                readContents(ResourceFile::parse(bytes));
                break;
            case 1:
                (void)parsePipl(bytes);
                break;
            case 2:
                (void)parseDialogTemplate(bytes);
                break;
            case 3:
                (void)parseVersionInfo(bytes);
                break;
            case 4:
                readContents(parsePeFile(bytes, "input.aip").resources);
                break;
            case 5:
                readContents(ResourceFile::parse(embeddedResourcesOf(
                    std::vector<uint8_t>(bytes.begin(), bytes.end()), "input.aip")));
                break;
        }
    } catch (const ResourceError&) {
    }
    return 0;
}
