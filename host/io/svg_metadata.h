// The document kept in an SVG file nql writes: its lossless JSON in the root's <metadata>, in
// our own namespace, with the digest of the drawing it describes, so that reading the file back
// gives the whole document (art styles, swatches, symbols, the current style) while the drawing
// is still the one it was written with. Other programs draw the file as before: metadata is
// never drawn.
//
//   <metadata id="nql-document"><nql:document xmlns:nql="urn:nql:document"
//     digest="sha256:HEX">JSON, escaped as XML text</nql:document></metadata>
//
// The JSON is the document file's without the whitespace that lays it out (half the bytes for a
// document of many stops); a reader takes either.
//
// The digest is SHA-256 of the file's bytes without this element (and the line end after it):
// a file that any program rewrote, even without a visible change, no longer matches, and is read
// as drawn.
#pragma once

#include <string>
#include <string_view>

#include "host/document/document.h"

namespace nql::io {

inline constexpr std::string_view keptDocumentNamespace = "urn:nql:document";
inline constexpr std::string_view keptDocumentId = "nql-document";

// The SVG text with the document's JSON kept after the root's start tag. The text is given back
// unchanged when the document cannot be written as JSON or the text has no <svg> start tag.
std::string withKeptDocument(std::string svg, const doc::Document& document);

// "sha256:HEX" of the file's text without its kept-document element, or empty when the text has
// none.
std::string drawingDigest(std::string_view svg);

}  // namespace nql::io
