/*
 * Turns the dialog options of a command line into a list of actions, one for each option that
 * comes with its text. The scan hands each option and its text to one parser, which picks the
 * split by the option's name and leaves both coordinates of a pick to a strict number reader. Bad
 * text throws UsageError from whichever step meets it, so the caller gets the whole list or none.
 */
#include "app/dialog_actions.h"

#include <charconv>

#include "app/plugin_lookup.h"

namespace nql::app {

namespace {

int32_t coordinate(const std::string& text, const std::string& action) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end is checked too: "12"
    // passes, "12px", " 12" and "" do not. A leading minus is accepted.
    if (error != std::errc() || end != text.data() + text.size()) {
        throw UsageError("--pick " + action + ": expected ID@X,Y with whole numbers");
    }
    return value;
}

host::DialogAction parseAction(const std::string& option, const std::string& text) {
    host::DialogAction action;
    if (option == "--set") {
        // Only the first '=' splits, so "5=a=b" sets item "5" to "a=b"; "5=" sets an empty value.
        const auto equals = text.find('=');
        if (equals == std::string::npos || equals == 0) {
            throw UsageError("--set " + text + ": expected ID=VALUE");
        }
        action.kind = host::DialogAction::Kind::set;
        action.target = text.substr(0, equals);
        action.value = text.substr(equals + 1);
    } else if (option == "--click") {
        if (text.empty()) throw UsageError("--click: expected an item id or a button's text");
        action.kind = host::DialogAction::Kind::click;
        action.target = text;
    } else {
        const auto at = text.find('@');
        // Looking for the comma after the '@' lets an id hold commas: "a,b@30,40" gives target
        // "a,b", h 30 and v 40.
        const auto comma = text.find(',', at == std::string::npos ? 0 : at);
        if (at == std::string::npos || comma == std::string::npos || at == 0) {
            throw UsageError("--pick " + text + ": expected ID@X,Y");
        }
        action.kind = host::DialogAction::Kind::pick;
        action.target = text.substr(0, at);
        action.h = coordinate(text.substr(at + 1, comma - at - 1), text);
        action.v = coordinate(text.substr(comma + 1), text);
    }
    return action;
}

}  // namespace

std::vector<host::DialogAction> dialogActionsOf(int argc, char** argv) {
    std::vector<host::DialogAction> actions;
    for (int i = 1; i < argc; ++i) {
        // A copy taken before ++i below, so the remaining options are still compared with this
        // word and not with its value.
        const std::string word = argv[i];
        for (const std::string option : {"--set", "--click", "--pick"}) {
            if (word == option && i + 1 < argc) {
                actions.push_back(parseAction(option, argv[++i]));
            } else if (word.starts_with(option + "=")) {
                actions.push_back(parseAction(option, word.substr(option.size() + 1)));
            }
        }
    }
    return actions;
}

}  // namespace nql::app
