/*
 * Converts between the plain records that plug-ins see and the values of the document model, in
 * both directions. Larger records are built from smaller ones: stops and paint styles convert
 * their colours through the colour functions, and a colour that cannot be converted makes the
 * whole record fail. Custom colours cross by way of the session's name table, since one side uses
 * ids and the other names. Going out to a plug-in has no failure path, while coming in may yield
 * nothing.
 */
#include "host/suites/document_bridge.h"

namespace nql::host {

// Several model errors share one code, so the way back is not possible: a name in use and an undo
// with nothing to undo both read as kBadParameterCode.
NqlResult codeOf(doc::Error error) {
    switch (error) {
        case doc::Error::invalidHandle:
            return kStaleReferenceCode;
        case doc::Error::notFound:
            return kNotFoundCode;
        case doc::Error::outOfHandles:
            return kHostOutOfMemory;
        case doc::Error::outOfRange:
        case doc::Error::invalidValue:
        case doc::Error::nameInUse:
        case doc::Error::notNamed:
        case doc::Error::noTransaction:
        case doc::Error::transactionOpen:
        case doc::Error::nothingToUndo:
        case doc::Error::nothingToRedo:
            return kBadParameterCode;
    }
    // The switch has no default, which lets a compiler warn when a new error is added without a
    // code. A value that matches no case ends up here.
    return kHostFailureCode;
}

// kind decides which members are read; the others are ignored. Component values are copied without
// a range test.
std::optional<doc::Color> toModel(HostSession& session, const Color& color) {
    switch (color.kind) {
        case kGrayColor:
            return doc::GrayColor{color.values[0]};
        case kFourColor:
            return doc::CmykColor{color.values[0], color.values[1], color.values[2],
                                  color.values[3]};
        case kThreeColor:
            return doc::RgbColor{color.values[0], color.values[1], color.values[2]};
        case kCustomColor: {
            // Plug-ins hold a custom colour as an id, the document as a name. An id without a name
            // cannot be expressed in the model, so the conversion gives up.
            const std::string* name = session.customColors().nameOf(color.custom.color.id);
            if (name == nullptr) return std::nullopt;
            return doc::CustomColor{*name, color.custom.tint};
        }
        case kGradientColor: {
            const GradientFill& fill = color.gradient;
            doc::GradientFill model;
            // The gradient reference is repacked without asking whether that gradient exists.
            model.gradient = handleOf<doc::ObjectKind::gradient>(fill.gradient);
            model.origin = {fill.originH, fill.originV};
            model.angle = fill.angle;
            model.length = fill.length;
            for (int i = 0; i < 6; ++i) model.matrix[i] = fill.matrix[i];
            model.hiliteAngle = fill.hiliteAngle;
            model.hiliteLength = fill.hiliteLength;
            return model;
        }
        case kNoColor:
            return doc::NoColor{};
        default:
            return std::nullopt;
    }
}

// Starts from a zeroed record, fills in the kind and the members that belong to it, and so leaves
// no stray values for the plug-in to read.
Color fromModel(HostSession& session, const doc::Color& color) {
    Color result{};
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, doc::NoColor>) {
                result.kind = kNoColor;
            } else if constexpr (std::is_same_v<T, doc::GrayColor>) {
                result.kind = kGrayColor;
                result.values[0] = value.gray;
            } else if constexpr (std::is_same_v<T, doc::CmykColor>) {
                result.kind = kFourColor;
                result.values[0] = value.cyan;
                result.values[1] = value.magenta;
                result.values[2] = value.yellow;
                result.values[3] = value.black;
            } else if constexpr (std::is_same_v<T, doc::RgbColor>) {
                result.kind = kThreeColor;
                result.values[0] = value.red;
                result.values[1] = value.green;
                result.values[2] = value.blue;
            } else if constexpr (std::is_same_v<T, doc::CustomColor>) {
                result.kind = kCustomColor;
                // The reverse of the lookup in toModel: the name is exchanged for its id in the
                // same session table, so the id can be passed back in later.
                result.custom.color = CustomColorRef{session.customColors().idOf(value.name)};
                result.custom.tint = value.tint;
            } else {
                // This last branch takes whatever type was not named above, which is meant for
                // gradients. A new colour type in the variant needs its own branch before it.
                result.kind = kGradientColor;
                GradientFill& fill = result.gradient;
                fill.gradient = refOf<GradientRef>(value.gradient);
                fill.originH = value.origin.x;
                fill.originV = value.origin.y;
                fill.angle = value.angle;
                fill.length = value.length;
                for (int i = 0; i < 6; ++i) fill.matrix[i] = value.matrix[i];
                fill.hiliteAngle = value.hiliteAngle;
                fill.hiliteLength = value.hiliteLength;
            }
        },
        color);
    return result;
}

std::optional<doc::GradientStop> toModel(HostSession& session, const GradientStop& stop) {
    auto color = toModel(session, stop.color);
    if (!color) return std::nullopt;
    return doc::GradientStop{stop.rampPoint, stop.midPoint, *color};
}

GradientStop fromModel(HostSession& session, const doc::GradientStop& stop) {
    // Values are matched by position, so the order must follow the struct's declaration. The
    // midpoint comes first here, whereas toModel gives the ramp point first.
    return GradientStop{stop.midPoint, stop.rampPoint, fromModel(session, stop.color)};
}

// Both colours must convert even if their paint flag is off. A style with fill off and a pattern
// as its fill colour is therefore rejected as a whole.
std::optional<doc::PaintStyle> toModel(HostSession& session, const PathStyle& style) {
    auto fill = toModel(session, style.fill.color);
    auto stroke = toModel(session, style.stroke.color);
    if (!fill || !stroke) return std::nullopt;
    doc::PaintStyle model;
    model.fill = {style.fill.paint != 0, *fill};
    model.stroke = {style.stroke.paint != 0, *stroke, style.stroke.width};
    return model;
}

PathStyle fromModel(HostSession& session, const doc::PaintStyle& style) {
    PathStyle result{};
    result.fill.paint = style.fill.on ? 1 : 0;
    result.fill.color = fromModel(session, style.fill.color);
    result.stroke.paint = style.stroke.on ? 1 : 0;
    result.stroke.color = fromModel(session, style.stroke.color);
    result.stroke.width = style.stroke.width;
    // toModel does not carry the miter limit, so there is no stored value to return. A style sent
    // in with a limit of 10 reads back as 4.
    result.stroke.miterLimit = 4;
    return result;
}

doc::FillPlacement toModel(const FillPlacement& placement) {
    return {placement.originX, placement.originY, placement.length};
}

}  // namespace nql::host
