/*
 * Turns result codes, failed answers and the dialogs and alerts a plug-in showed into text for the
 * command line.
 */
#include "app/shown_report.h"

namespace nql::app {

std::string resultText(NqlResult result) {
    // Small numbers of either sign have an upper half of all zeros or all ones: -108 is
    // 0xFFFFFF94, so it prints as a plain number. Other values are also read as four characters,
    // highest byte first.
    const uint32_t upper = static_cast<uint32_t>(result) >> 16;
    if (upper == 0 || upper == 0xFFFF) return std::to_string(result);
    std::string code;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((static_cast<uint32_t>(result) >> shift) & 0xFF);
        // Bytes outside printable ASCII become '?', so a code cannot put control characters on the
        // terminal.
        code += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return std::to_string(result) + " ('" + code + "')";
}

std::string failureText(const host::PluginRecord& plugin, NqlResult result) {
    // A plug-in record without a loaded library has no resources to search, so the bare code is
    // used.
    const auto report =
        plugin.library ? host::errorReportOf(plugin.library->resources(), result) : std::nullopt;
    if (!report) return "code " + resultText(result);
    return report->message + " (code " + report->code + ")";
}

void printShown(std::ostream& out, const std::vector<host::ShownUi>& shown) {
    for (const host::ShownUi& ui : shown) {
        if (ui.isAlert) {
            out << "alert: " << ui.alert << "\n";
            continue;
        }
        const host::ShownDialog& dialog = ui.dialog;
        out << "dialog \"" << dialog.title << "\" (" << dialog.name << ", resource "
            << dialog.resourceId << "), closed by item " << dialog.closedBy << "\n";
        for (const host::ShownItem& item : dialog.items) {
            if (!item.text.empty()) out << "  [" << item.id << "] " << item.text << "\n";
        }
    }
}

}  // namespace nql::app
