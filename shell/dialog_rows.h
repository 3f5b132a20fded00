// The rows of a dialog's control tables: where each control is, what it shows and which field of
// the parameter block it is bound to. Each filter lists its own controls in tables of these rows,
// in the order its dialog creates them.
#pragma once

#include <cstdint>
#include <span>

#include "shell/api/dialog_suites.h"
#include "shell/block_field.h"

struct SpinEditRow {
    int32_t id;
    DialogRect bounds;
    SpinField field;
    float minimum, maximum;
};

// Check boxes and radio buttons: a flag field (0 or 1).
struct FlagRow {
    int32_t id;
    DialogRect bounds;
    const char* caption;  // null: no caption
    IntField field;
};

struct TextRow {
    int32_t id;
    DialogRect bounds;
    const char* caption;
};

// A popup list whose entry identifiers are their positions; the field holds the identifier.
struct PopupRow {
    int32_t id;
    DialogRect bounds;
    IntField field;
    std::span<const char* const> entries;
};

struct PushButtonRow {
    int32_t id;
    DialogRect bounds;
    const char* caption;
    ItemNotifyProc notify;  // null: the host's own handling
};

// A pick button sets one spin edit from the point picked over the document; what it makes of the
// point is the filter's own `Value`.
template <class Value>
struct PickButtonRow {
    int32_t id;
    DialogRect bounds;
    int32_t spinEditId;
    Value value;
};

// One page: its picture button along the top, its caption under it and the control whose
// notification refreshes the page.
struct PageRow {
    int32_t page;
    int32_t buttonId;
    DialogRect buttonBounds;
    int32_t captionId;
    DialogRect captionBounds;
    const char* caption;
    int32_t firstControlId;
};

// The row with this id, or null when the table has none.
template <class Row>
const Row* rowWithId(std::span<const Row> rows, int32_t id) {
    for (const Row& row : rows) {
        if (row.id == id) return &row;
    }
    return nullptr;
}
