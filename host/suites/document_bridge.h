// The crossing between the suite records' plain data and the document model: handles, colours,
// stops, paint styles, placements, and the result code of a model failure.
#pragma once

#include <optional>

#include "host/document/document.h"
#include "host/runtime/host_session.h"
#include "shell/api/document_types.h"
#include "shell/api/result_codes.h"

namespace nql::host {

NqlResult codeOf(doc::Error error);
inline NqlResult codeOf(doc::Status status) {
    return status.ok() ? kNoError : codeOf(status.error());
}

// References and handles carry the same 32 bits.
template <doc::ObjectKind K, class Ref>
doc::Handle<K> handleOf(Ref ref) {
    return doc::Handle<K>{ref.id};
}
template <class Ref, doc::ObjectKind K>
Ref refOf(doc::Handle<K> handle) {
    return Ref{handle.value};
}

// Nullopt for a colour the document cannot hold (a pattern, an unknown kind, an unknown custom
// colour id).
std::optional<doc::Color> toModel(HostSession& session, const Color& color);
Color fromModel(HostSession& session, const doc::Color& color);

std::optional<doc::GradientStop> toModel(HostSession& session, const GradientStop& stop);
GradientStop fromModel(HostSession& session, const doc::GradientStop& stop);

std::optional<doc::PaintStyle> toModel(HostSession& session, const PathStyle& style);
PathStyle fromModel(HostSession& session, const doc::PaintStyle& style);

doc::FillPlacement toModel(const FillPlacement& placement);

}  // namespace nql::host
