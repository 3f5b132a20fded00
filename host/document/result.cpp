/*
 * Turns an error code into a fixed English phrase. The phrases are string literals, so the
 * returned view stays valid for the whole run.
 */
#include "host/document/result.h"

namespace nql::doc {

std::string_view describe(Error error) {
    switch (error) {
        case Error::invalidHandle:
            return "the reference is not valid";
        case Error::outOfRange:
            return "the index is out of range";
        case Error::invalidValue:
            return "the value is not acceptable";
        case Error::notFound:
            return "the object was not found";
        case Error::nameInUse:
            return "the name is already in use";
        case Error::notNamed:
            return "the style has no name";
        case Error::noTransaction:
            return "no undo transaction is open";
        case Error::transactionOpen:
            return "an undo transaction is open";
        case Error::nothingToUndo:
            return "there is nothing to undo";
        case Error::nothingToRedo:
            return "there is nothing to redo";
        case Error::outOfHandles:
            return "the handle table is full";
    }
    // Reached by a value that no enumerator names, such as the 0 that error() gives for a
    // successful Status, as the codes start at 1.
    return "unknown error";
}

}  // namespace nql::doc
