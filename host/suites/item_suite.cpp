// "ADM Item Suite": what an item shows, holds and does.
#include <cmath>

#include "host/suites/host_suites.h"
#include "host/suites/suite_call.h"
#include "shell/api/dialog_suites.h"

namespace nql::host {

namespace {

// Runs `change` on the item, or answers that the reference is stale.
template <class Change>
NqlResult onItem(FaultName operation, ItemRef item, Change change) {
    // The item is looked up again on each call from its reference, so no DialogItem pointer
    // outlives the operation. `change` runs inside hostCall, and an exception such as a failed
    // string allocation becomes a result code.
    return hostCall(operation, [&](HostSession& session) {
        DialogItem* found = session.dialogs().item(item);
        if (found == nullptr) return kStaleReferenceCode;
        change(*found);
        return kNoError;
    });
}

// Counterpart of onItem for operations that return a value. A stale reference, a fault and an
// exception all give `fallback`, so the caller can't tell them from an item that really holds that
// value.
template <class T, class Read>
T fromItem(FaultName operation, ItemRef item, T fallback, Read read) {
    return hostValue(operation, fallback, [&](HostSession& session) {
        DialogItem* found = session.dialogs().item(item);
        return found != nullptr ? read(*found) : fallback;
    });
}

// The pointer is stored as given, null included, and replaces the previous one.
NqlResult setNotifyProc(ItemRef item, ItemNotifyProc proc) {
    return onItem("ADM Item Suite.setNotifyProc", item,
                  [&](DialogItem& it) { it.notifyProc = proc; });
}

// Goes to the dialogs directly instead of through onItem, because the result code comes from the
// dialogs' own handling. The raw reference is passed on, so a stale item is theirs to answer.
NqlResult defaultNotify(ItemRef item, NotifierRef notifier) {
    return hostCall("ADM Item Suite.defaultNotify", [&](HostSession& session) {
        return session.dialogs().defaultNotify(item, notifier);
    });
}

// Null clears the text; the check is needed because assigning a null pointer to a std::string is
// undefined.
NqlResult setText(ItemRef item, const char* text) {
    return onItem("ADM Item Suite.setText", item,
                  [&](DialogItem& it) { it.text = text != nullptr ? text : ""; });
}

// A null type is refused before the dialogs see it; otherwise their code is returned unchanged.
NqlResult sendNotify(ItemRef item, const char* type) {
    return hostCall("ADM Item Suite.sendNotify", [&](HostSession& session) {
        if (type == nullptr) return kBadParameterCode;
        return session.dialogs().sendNotify(item, type);
    });
}

NqlResult setTrackProc(ItemRef item, ItemTrackProc proc) {
    return onItem("ADM Item Suite.setTrackProc", item,
                  [&](DialogItem& it) { it.trackProc = proc; });
}

// Returns the dialogs' answer as it is, with 0 for a fault or an exception.
int32_t defaultTrack(ItemRef item, TrackerRef tracker) {
    return hostValue("ADM Item Suite.defaultTrack", 0, [&](HostSession& session) {
        return session.dialogs().defaultTrack(item, tracker);
    });
}

// A stale item answers the zero reference.
DialogRef getDialog(ItemRef item) {
    return fromItem("ADM Item Suite.getDialog", item, DialogRef{0},
                    [](const DialogItem& it) { return it.dialog; });
}

ListRef getList(ItemRef item) {
    return fromItem("ADM Item Suite.getList", item, ListRef{0},
                    [](const DialogItem& it) { return it.list; });
}

// Any nonzero value counts as true, so -1 shows the item just as 1 does. The same holds for enable
// and setBooleanValue.
NqlResult show(ItemRef item, int32_t visible) {
    return onItem("ADM Item Suite.show", item, [&](DialogItem& it) { it.visible = visible != 0; });
}

NqlResult enable(ItemRef item, int32_t enabled) {
    return onItem("ADM Item Suite.enable", item,
                  [&](DialogItem& it) { it.enabled = enabled != 0; });
}

NqlResult setFont(ItemRef item, int32_t font) {
    return onItem("ADM Item Suite.setFont", item, [&](DialogItem& it) { it.font = font; });
}

NqlResult setUnits(ItemRef item, int32_t units) {
    return onItem("ADM Item Suite.setUnits", item, [&](DialogItem& it) { it.units = units; });
}

// The number of places is stored without a range check; setFont and setUnits likewise keep
// whatever they are given.
NqlResult setPrecision(ItemRef item, int32_t decimalPlaces) {
    return onItem("ADM Item Suite.setPrecision", item,
                  [&](DialogItem& it) { it.precision = decimalPlaces; });
}

int32_t getBooleanValue(ItemRef item) {
    return fromItem("ADM Item Suite.getBooleanValue", item, 0,
                    [](const DialogItem& it) { return it.state ? 1 : 0; });
}

NqlResult setBooleanValue(ItemRef item, int32_t value) {
    return onItem("ADM Item Suite.setBooleanValue", item,
                  [&](DialogItem& it) { it.state = value != 0; });
}

// Reads the same number as getRealValue, rounded to the nearest integer with halves away from
// zero: 2.5 gives 3 and -2.5 gives -3.
int32_t getIntValue(ItemRef item) {
    return fromItem("ADM Item Suite.getIntValue", item, 0, [](const DialogItem& it) {
        const double rounded = std::round(it.number.value);
        // Out-of-range values are caught before the cast, where converting them would be
        // undefined. The negated comparison also catches NaN, which fails every ordered comparison
        // and so ends up as INT32_MIN; written as `<=` it would slip through to the cast.
        if (!(rounded > -2147483648.0)) return INT32_MIN;
        if (!(rounded < 2147483647.0)) return INT32_MAX;
        return static_cast<int32_t>(rounded);
    });
}

// Integer and real setters feed one shared number, so the later call wins whichever form it used.
NqlResult setIntValue(ItemRef item, int32_t value) {
    return onItem("ADM Item Suite.setIntValue", item,
                  [&](DialogItem& it) { it.number.set(value); });
}

// Narrowing to float keeps about seven significant digits: a stored 16777217 comes back as
// 16777216, while getIntValue isn't limited by this cast.
float getRealValue(ItemRef item) {
    return fromItem("ADM Item Suite.getRealValue", item, 0.0f,
                    [](const DialogItem& it) { return static_cast<float>(it.number.value); });
}

NqlResult setRealValue(ItemRef item, float value) {
    return onItem("ADM Item Suite.setRealValue", item,
                  [&](DialogItem& it) { it.number.set(value); });
}

// The item has a single lower and a single upper bound. This call and setMinRealValue both go to
// setMinimum, so a minimum of 2 followed by a real minimum of 2.5 reaches the same number twice.
NqlResult setMinIntValue(ItemRef item, int32_t value) {
    return onItem("ADM Item Suite.setMinIntValue", item,
                  [&](DialogItem& it) { it.number.setMinimum(value); });
}

NqlResult setMaxIntValue(ItemRef item, int32_t value) {
    return onItem("ADM Item Suite.setMaxIntValue", item,
                  [&](DialogItem& it) { it.number.setMaximum(value); });
}

NqlResult setMinRealValue(ItemRef item, float value) {
    return onItem("ADM Item Suite.setMinRealValue", item,
                  [&](DialogItem& it) { it.number.setMinimum(value); });
}

NqlResult setMaxRealValue(ItemRef item, float value) {
    return onItem("ADM Item Suite.setMaxRealValue", item,
                  [&](DialogItem& it) { it.number.setMaximum(value); });
}

// The table handed to plug-ins; its entries must stay in the order ItemSuite declares them.
const ItemSuite kRecord{
    .setNotifyProc = setNotifyProc,
    .defaultNotify = defaultNotify,
    .setText = setText,
    .sendNotify = sendNotify,
    .setTrackProc = setTrackProc,
    .defaultTrack = defaultTrack,
    .getDialog = getDialog,
    .getList = getList,
    .show = show,
    .enable = enable,
    .setFont = setFont,
    .setUnits = setUnits,
    .setPrecision = setPrecision,
    .getBooleanValue = getBooleanValue,
    .setBooleanValue = setBooleanValue,
    .getIntValue = getIntValue,
    .setIntValue = setIntValue,
    .getRealValue = getRealValue,
    .setRealValue = setRealValue,
    .setMinIntValue = setMinIntValue,
    .setMaxIntValue = setMaxIntValue,
    .setMinRealValue = setMinRealValue,
    .setMaxRealValue = setMaxRealValue,
};

}  // namespace

// The registry receives a pointer to the static record, not to a temporary.
void addItemSuite(SuiteRegistry& registry) {
    registry.add(kItemSuiteId, &kRecord);
}

}  // namespace nql::host
