// Reading and writing documents by their file extension, for the command line.
#pragma once

#include <string>
#include <vector>

#include "host/document/document.h"

namespace nql::app {

// The document in a file (.json); throws UsageError naming the file and what is wrong.
doc::Document readDocument(const std::string& path);

// Refuses, before any work is done, an output whose extension nql cannot write.
void checkOutputs(const std::vector<std::string>& paths);
// Writes the document to every path by its extension; "-" writes JSON to standard output.
void writeDocument(const doc::Document& document, const std::string& path);

}  // namespace nql::app
