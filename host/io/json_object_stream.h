// Reading a JSON object in one pass of the library's event (SAX) parser: each top-level member is
// handed out when it is complete, and the elements of the top-level arrays named as streamed one
// at a time, so that the largest tree ever held is one element's (and that one tree's room is
// used again for the next). A key that appears twice in one
// object is found during the same pass: the library would keep only the last of them, so such a
// file is damaged and must be refused rather than read with a value silently dropped.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "host/io/json_tree.h"

namespace nql::io {

class JsonObjectHandler {
  public:
    virtual ~JsonObjectHandler() = default;
    // The top-level object as read so far, without the streamed arrays; at its root.
    JsonTree top;
    // A top-level member other than a streamed array, complete in `top` (a streamed key whose
    // value is no array is handed out here too).
    virtual void member(const std::string& key, JsonTree::Index value) = 0;
    // An element of a streamed array, at the root of `value` (which is cleared for the next),
    // then the array's end.
    virtual void element(const std::string& key, size_t index, const JsonTree& value) = 0;
    virtual void arrayEnd(const std::string& key, size_t count) = 0;
};

struct JsonStreamResult {
    enum class Outcome { read, notJson, duplicateKey, notAnObject } outcome = Outcome::read;
    std::string detail;  // the parser's message, or the repeated key
};

// Exceptions the handler throws end the reading and come out of this call.
JsonStreamResult streamJsonObject(std::string_view text, std::span<const std::string_view> streamed,
                                  JsonObjectHandler& handler);

}  // namespace nql::io
