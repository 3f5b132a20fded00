// What a run did to the document, for the summary nql run prints (as a line or as JSON): what
// was added or removed, and the paths that look different. A path whose gradient was rewritten
// to the same stops and placement looks the same and is not counted.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/document/document.h"
#include "host/io/sha256.h"

namespace nql::app {

struct DocumentSnapshot {
    size_t art = 0, gradients = 0, swatches = 0, artStyles = 0, symbols = 0;
    // Every path's look, by its handle: a digest of it, so that a document of many paths is not
    // held again as text.
    std::map<uint32_t, io::Sha256Digest> looks;
};

DocumentSnapshot snapshotOf(const doc::Document& document);

struct DocumentChanges {
    long art = 0, gradients = 0, swatches = 0, artStyles = 0, symbols = 0;  // added (or removed)
    size_t changedPaths = 0;  // paths there before and after that look different
    bool none() const;
};

DocumentChanges changesBetween(const DocumentSnapshot& before, const DocumentSnapshot& after);

// "+1 art, +2 gradients, 3 paths changed", or "no change to the document".
std::string changeText(const DocumentChanges& changes);
nlohmann::json changeJson(const DocumentChanges& changes);

}  // namespace nql::app
