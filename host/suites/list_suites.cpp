// "ADM List Suite", "ADM Entry Suite" and "ADM Tracker Suite": popup entries and the pointer.
#include "host/suites/host_suites.h"
#include "host/suites/suite_call.h"
#include "shell/api/dialog_suites.h"

namespace nql::host {

namespace {

// Goes from the list reference to the item that owns it, then to the item itself. The result may
// be null, and each caller checks it before touching the entries.
DialogItem* popupOf(HostSession& session, ListRef list) {
    return session.dialogs().item(session.dialogs().itemOfList(list));
}

// Only the output pointer is checked here; the list reference and the index are left to the
// dialogs, whose code is returned.
NqlResult insertEntry(ListRef list, int32_t index, EntryRef* entry) {
    return hostCall("ADM List Suite.insertEntry", [&](HostSession& session) {
        if (entry == nullptr) return kBadParameterCode;
        return session.dialogs().insertEntry(list, index, entry);
    });
}

EntryRef indexEntry(ListRef list, int32_t index) {
    return hostValue("ADM List Suite.indexEntry", EntryRef{0}, [&](HostSession& session) {
        DialogItem* popup = popupOf(session, list);
        // The order matters: null is ruled out before the entries are read, and a negative index
        // before the cast to size_t. With three entries, 0 to 2 are accepted and 3 gives the zero
        // reference.
        if (popup == nullptr || index < 0 || static_cast<size_t>(index) >= popup->entries.size()) {
            return EntryRef{0};
        }
        return popup->entries[static_cast<size_t>(index)].ref;
    });
}

// Ids are set freely by setId, with no check for duplicates, so the first entry in list order with
// this id wins.
EntryRef findEntry(ListRef list, int32_t id) {
    return hostValue("ADM List Suite.findEntry", EntryRef{0}, [&](HostSession& session) {
        DialogItem* popup = popupOf(session, list);
        if (popup == nullptr) return EntryRef{0};
        for (const PopupEntry& entry : popup->entries) {
            if (entry.id == id) return entry.ref;
        }
        return EntryRef{0};
    });
}

EntryRef getSelectedEntry(ListRef list) {
    return hostValue("ADM List Suite.getSelectedEntry", EntryRef{0}, [&](HostSession& session) {
        DialogItem* popup = popupOf(session, list);
        if (popup == nullptr || !popup->selected) return EntryRef{0};
        // Uses the stored index without a bounds check: code that removes or moves entries has to
        // keep `selected` within the vector.
        return popup->entries[*popup->selected].ref;
    });
}

int32_t numberOfEntries(ListRef list) {
    return hostValue("ADM List Suite.numberOfEntries", 0, [&](HostSession& session) {
        DialogItem* popup = popupOf(session, list);
        return popup == nullptr ? 0 : static_cast<int32_t>(popup->entries.size());
    });
}

// Counterpart of onItem for entries. The lookup gives two results, the owning popup as its return
// value and the entry through `found`, which is read only when the popup isn't null.
template <class Change>
NqlResult onEntry(FaultName operation, EntryRef entry, Change change) {
    return hostCall(operation, [&](HostSession& session) {
        PopupEntry* found = nullptr;
        DialogItem* popup = session.dialogs().itemOfEntry(entry, &found);
        if (popup == nullptr) return kStaleReferenceCode;
        change(*popup, *found);
        return kNoError;
    });
}

NqlResult setId(EntryRef entry, int32_t id) {
    return onEntry("ADM Entry Suite.setId", entry, [&](DialogItem&, PopupEntry& e) { e.id = id; });
}

// Gives 0 for a stale entry, which looks the same as an entry whose id is 0.
int32_t getId(EntryRef entry) {
    return hostValue("ADM Entry Suite.getId", 0, [&](HostSession& session) {
        PopupEntry* found = nullptr;
        return session.dialogs().itemOfEntry(entry, &found) != nullptr ? found->id : 0;
    });
}

// A popup holds at most one selection, so selecting an entry replaces the earlier one. Deselecting
// clears it only if this entry is the selected one: with index 2 selected, deselecting entry 1
// changes nothing.
NqlResult select(EntryRef entry, int32_t selected) {
    return onEntry("ADM Entry Suite.select", entry, [&](DialogItem& popup, PopupEntry& e) {
        // The position is the distance from the start of the vector, so `e` must be an element of
        // this popup's entries and not a copy. The third entry gives 2.
        const size_t index = static_cast<size_t>(&e - popup.entries.data());
        if (selected != 0) {
            popup.selected = index;
        } else if (popup.selected == index) {
            popup.selected.reset();
        }
    });
}

// Offered to plug-ins as setText. Null stores an empty text.
NqlResult setEntryText(EntryRef entry, const char* text) {
    return onEntry("ADM Entry Suite.setText", entry,
                   [&](DialogItem&, PopupEntry& e) { e.text = text != nullptr ? text : ""; });
}

// Both coordinates are written together or not at all: null pointers and a stale tracker are
// refused first.
NqlResult getPoint(TrackerRef tracker, int32_t* h, int32_t* v) {
    return hostCall("ADM Tracker Suite.getPoint", [&](HostSession& session) {
        if (h == nullptr || v == nullptr) return kBadParameterCode;
        const Tracking* tracking = session.dialogs().tracking(tracker);
        if (tracking == nullptr) return kStaleReferenceCode;
        *h = tracking->h;
        *v = tracking->v;
        return kNoError;
    });
}

// A stale tracker gives 0, the same answer as a tracker with no modifier bits set.
uint32_t getModifiers(TrackerRef tracker) {
    return hostValue("ADM Tracker Suite.getModifiers", 0u, [&](HostSession& session) {
        const Tracking* tracking = session.dialogs().tracking(tracker);
        return tracking != nullptr ? tracking->modifiers : 0u;
    });
}

const ListSuite kList{
    .insertEntry = insertEntry,
    .indexEntry = indexEntry,
    .findEntry = findEntry,
    .getSelectedEntry = getSelectedEntry,
    .numberOfEntries = numberOfEntries,
};
const EntrySuite kEntry{
    .setId = setId,
    .getId = getId,
    .select = select,
    .setText = setEntryText,
};
const TrackerSuite kTracker{
    .getPoint = getPoint,
    .getModifiers = getModifiers,
};

}  // namespace

// Three separate records are registered, because plug-ins acquire the list, entry and tracker
// suites under their own ids.
void addListSuites(SuiteRegistry& registry) {
    registry.add(kListSuiteId, &kList);
    registry.add(kEntrySuiteId, &kEntry);
    registry.add(kTrackerSuiteId, &kTracker);
}

}  // namespace nql::host
