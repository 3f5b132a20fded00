// "AI Filter Suite": the filters the plug-ins register, and their menu items.
#include <string>

#include "host/suites/host_suites.h"
#include "host/suites/suite_call.h"

namespace nql::host {

namespace {

// A length-prefixed string: the first byte holds the count (0 to 255) and the text starts at the
// second, so the bytes 3, 'A', 'B', 'C' give "ABC". A null pointer reads as empty.
std::string fromPascal(const unsigned char* text) {
    return text == nullptr ? std::string()
                           : std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// The unnamed int32_t argument is accepted and ignored.
NqlResult addFilter(PluginRef plugin, const char* name, const FilterTitles* titles, int32_t,
                    FilterHandle* filter) {
    return hostCall("AI Filter Suite.addFilter", [&](HostSession& session) {
        if (session.plugin(plugin) == nullptr || name == nullptr || titles == nullptr ||
            filter == nullptr) {
            return kBadParameterCode;
        }
        FilterRecord record;
        record.plugin = plugin;
        record.name = name;
        record.category = fromPascal(titles->category);
        record.title = fromPascal(titles->title);
        // Checked after conversion, so a null title and a zero-length one are refused alike. An
        // empty category passes. On refusal nothing is registered and `*filter` stays as it was.
        if (record.title.empty()) return kBadParameterCode;
        *filter = session.addFilter(std::move(record)).handle;
        return kNoError;
    });
}

// Copies the menu item kept in the filter's record, the same reference that setAutoUpdate of the
// menu suite looks records up by.
NqlResult getFilterMenuItem(FilterHandle filter, MenuItemRef* menuItem) {
    return hostCall("AI Filter Suite.getFilterMenuItem", [&](HostSession& session) {
        if (menuItem == nullptr) return kBadParameterCode;
        FilterRecord* record = session.filter(filter);
        if (record == nullptr) return kStaleReferenceCode;
        *menuItem = record->menuItem;
        return kNoError;
    });
}

const FilterSuite kRecord{
    .addFilter = addFilter,
    .getFilterMenuItem = getFilterMenuItem,
};

}  // namespace

void addFilterSuite(SuiteRegistry& registry) {
    registry.add(kFilterSuiteId, &kRecord);
}

}  // namespace nql::host
