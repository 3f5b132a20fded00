// "AI Art Style Parser Suite", "AI Art Style Suite" and "AI Dictionary Suite": art styles as
// stacks of paint fields, their names, and the blend entries attached to fields.
#include "host/suites/document_bridge.h"
#include "host/suites/host_suites.h"
#include "host/suites/suite_call.h"
#include "shell/api/document_suites.h"

namespace nql::host {

namespace {

using doc::ObjectKind;

// Shared last step of the calls that hand back a new reference. made holds either a handle or an
// error. An error is turned into a result code and out is left unwritten; a handle is repacked as
// Ref and stored. out is dereferenced without a test, so the caller must have refused null
// already.
template <class Ref, class Made>
NqlResult deliver(Made made, Ref* out) {
    if (!made) return codeOf(made.error());
    *out = refOf<Ref>(*made);
    return kNoError;
}

// The out pointer is tested before the document is asked for anything, so a null one fails without
// leaving behind a parser that nobody holds a reference to.
NqlResult newParser(StyleParserRef* parser) {
    return hostCall("AI Art Style Parser Suite.newParser", [&](HostSession& session) {
        if (parser == nullptr) return kBadParameterCode;
        return deliver(session.document().newParser(), parser);
    });
}

// handleOf repacks the id under a compile-time kind and looks nothing up. Whether the parser still
// exists is for the document to find out; if it answers invalidHandle, codeOf reports
// kStaleReferenceCode.
NqlResult disposeParser(StyleParserRef parser) {
    return hostCall("AI Art Style Parser Suite.disposeParser", [&](HostSession& session) {
        return codeOf(session.document().disposeParser(handleOf<ObjectKind::styleParser>(parser)));
    });
}

NqlResult resetParser(StyleParserRef parser) {
    return hostCall("AI Art Style Parser Suite.resetParser", [&](HostSession& session) {
        return codeOf(session.document().resetParser(handleOf<ObjectKind::styleParser>(parser)));
    });
}

// Builds a free-standing stroke field that belongs to no parser until insertField is called with
// it. The stroke and placement records are converted to model values first, and deliver hands back
// the new field's reference.
NqlResult newStrokeField(const StrokeStyle* stroke, const FillPlacement* placement,
                         PaintFieldRef* field) {
    return hostCall("AI Art Style Parser Suite.newStrokeField", [&](HostSession& session) {
        if (stroke == nullptr || placement == nullptr || field == nullptr) return kBadParameterCode;
        // The conversion yields nothing for a colour the document cannot hold, such as a pattern
        // or a custom colour with an unknown id. The call then fails before a field is made.
        auto color = toModel(session, stroke->color);
        if (!color) return kBadParameterCode;
        // Paint flag, colour and width are what the model stroke takes; a nonzero paint counts as
        // on. Other members of the incoming record are not read here.
        const doc::Stroke model{stroke->paint != 0, *color, stroke->width};
        return deliver(session.document().newStrokeField(model, toModel(*placement)), field);
    });
}

// Counterpart of newStrokeField for fills. The unnamed integer is accepted to fit the suite's
// signature and ignored. From the fill record just the colour is passed on, with no on/off flag,
// unlike the stroke call.
NqlResult newFillField(const FillStyle* fill, int32_t, const FillPlacement* placement,
                       PaintFieldRef* field) {
    return hostCall("AI Art Style Parser Suite.newFillField", [&](HostSession& session) {
        if (fill == nullptr || placement == nullptr || field == nullptr) return kBadParameterCode;
        auto color = toModel(session, fill->color);
        if (!color) return kBadParameterCode;
        return deliver(session.document().newFillField(*color, toModel(*placement)), field);
    });
}

// Position -1 stands for the end of the stack and becomes doc::atEnd; 0 and above are passed
// through unchanged. So 3 stays 3, -1 becomes atEnd and -2 is refused. An upper limit is not
// tested here, and what the document reports comes back through codeOf.
NqlResult insertField(StyleParserRef parser, int32_t position, PaintFieldRef field) {
    return hostCall("AI Art Style Parser Suite.insertField", [&](HostSession& session) {
        // This has to precede the cast to size_t, which would turn -2 into a huge position instead
        // of an error.
        if (position < -1) return kBadParameterCode;
        return codeOf(session.document().insertField(
            handleOf<ObjectKind::styleParser>(parser),
            position == -1 ? doc::atEnd : static_cast<size_t>(position),
            handleOf<ObjectKind::paintField>(field)));
    });
}

// Reads positions by the same rule as insertField, with -1 asking for the field at the end. On
// failure the caller's field variable keeps its old value, because deliver writes it on success
// alone.
NqlResult getField(StyleParserRef parser, int32_t position, PaintFieldRef* field) {
    return hostCall("AI Art Style Parser Suite.getField", [&](HostSession& session) {
        if (field == nullptr || position < -1) return kBadParameterCode;
        return deliver(
            session.document().fieldAt(handleOf<ObjectKind::styleParser>(parser),
                                       position == -1 ? doc::atEnd : static_cast<size_t>(position)),
            field);
    });
}

// The field is named by reference, not by position. A nonzero dispose asks the document to dispose
// of the field as well as take it out of the parser.
NqlResult removeField(StyleParserRef parser, PaintFieldRef field, int32_t dispose) {
    return hostCall("AI Art Style Parser Suite.removeField", [&](HostSession& session) {
        return codeOf(session.document().removeField(handleOf<ObjectKind::styleParser>(parser),
                                                     handleOf<ObjectKind::paintField>(field),
                                                     dispose != 0));
    });
}

// Ties a dictionary, filled through the dictionary calls below, to a paint field. Both references
// are repacked with their own kind, so swapping the two handles would not compile.
NqlResult setBlendDictionary(PaintFieldRef field, DictionaryRef dictionary) {
    return hostCall("AI Art Style Parser Suite.setBlendDictionary", [&](HostSession& session) {
        return codeOf(session.document().setBlendDictionary(
            handleOf<ObjectKind::paintField>(field), handleOf<ObjectKind::dictionary>(dictionary)));
    });
}

// Turns the parser's current stack of fields into an art style. The result has no name yet;
// addNamedStyle takes such a style and registers it under one.
NqlResult makeStyle(StyleParserRef parser, ArtStyleRef* style) {
    return hostCall("AI Art Style Parser Suite.makeStyle", [&](HostSession& session) {
        if (style == nullptr) return kBadParameterCode;
        return deliver(session.document().makeStyle(handleOf<ObjectKind::styleParser>(parser)),
                       style);
    });
}

// The style reference is left to the document to check, while null pointers are refused here.
// uniqueName is reduced to a bool. If the document answers nameInUse, the caller sees
// kBadParameterCode, the same code as for a null pointer.
NqlResult addNamedStyle(const char* name, ArtStyleRef style, int32_t uniqueName,
                        ArtStyleRef* named) {
    return hostCall("AI Art Style Suite.addNamedStyle", [&](HostSession& session) {
        if (name == nullptr || named == nullptr) return kBadParameterCode;
        return deliver(session.document().registerNamedStyle(handleOf<ObjectKind::artStyle>(style),
                                                             name, uniqueName != 0),
                       named);
    });
}

NqlResult releaseNamedStyle(ArtStyleRef named) {
    return hostCall("AI Art Style Suite.releaseNamedStyle", [&](HostSession& session) {
        return codeOf(session.document().releaseNamedStyle(handleOf<ObjectKind::artStyle>(named)));
    });
}

NqlResult applyStyle(ArtRef art, ArtStyleRef style) {
    return hostCall("AI Art Style Suite.applyStyle", [&](HostSession& session) {
        return codeOf(session.document().applyArtStyle(handleOf<ObjectKind::art>(art),
                                                       handleOf<ObjectKind::artStyle>(style)));
    });
}

NqlResult newDictionary(DictionaryRef* dictionary) {
    return hostCall("AI Dictionary Suite.newDictionary", [&](HostSession& session) {
        if (dictionary == nullptr) return kBadParameterCode;
        return deliver(session.document().newDictionary(), dictionary);
    });
}

// Trades a text for a small key that setInteger and setReal accept. The key carries just the id
// from the session's key table, so it means nothing without that table. An empty text is refused
// like a null one.
NqlResult keyFromString(const char* text, DictKeyRef* key) {
    return hostCall("AI Dictionary Suite.keyFromString", [&](HostSession& session) {
        if (text == nullptr || key == nullptr || text[0] == '\0') return kBadParameterCode;
        *key = DictKeyRef{session.dictionaryKeys().idOf(text)};
        return kNoError;
    });
}

// Common part of the typed setters. It turns the key back into its name, since the document stores
// entries by name, and then lets set do the typed write.
template <class Set>
NqlResult setEntry(HostSession& session, DictKeyRef key, Set set) {
    const std::string* name = session.dictionaryKeys().nameOf(key.id);
    // An id that the key table does not know is reported as a stale reference, and set is not run,
    // so the dictionary stays as it was.
    if (name == nullptr) return kStaleReferenceCode;
    return codeOf(set(*name));
}

// The lambda binds the dictionary and the value, leaving setEntry to supply the name. A bad key is
// therefore reported before a bad dictionary.
NqlResult setInteger(DictionaryRef dictionary, DictKeyRef key, int32_t value) {
    return hostCall("AI Dictionary Suite.setInteger", [&](HostSession& session) {
        return setEntry(session, key, [&](const std::string& name) {
            return session.document().setInteger(handleOf<ObjectKind::dictionary>(dictionary), name,
                                                 value);
        });
    });
}

NqlResult setReal(DictionaryRef dictionary, DictKeyRef key, float value) {
    return hostCall("AI Dictionary Suite.setReal", [&](HostSession& session) {
        return setEntry(session, key, [&](const std::string& name) {
            return session.document().setReal(handleOf<ObjectKind::dictionary>(dictionary), name,
                                              value);
        });
    });
}

NqlResult releaseDictionary(DictionaryRef dictionary) {
    return hostCall("AI Dictionary Suite.releaseDictionary", [&](HostSession& session) {
        return codeOf(
            session.document().releaseDictionary(handleOf<ObjectKind::dictionary>(dictionary)));
    });
}

// The suite records hold plain function pointers and are registered by address. They are constants
// at namespace scope, so those addresses stay valid until the program ends.
const ArtStyleParserSuite kParser{
    .newParser = newParser,
    .disposeParser = disposeParser,
    .resetParser = resetParser,
    .newStrokeField = newStrokeField,
    .newFillField = newFillField,
    .insertField = insertField,
    .getField = getField,
    .removeField = removeField,
    .setBlendDictionary = setBlendDictionary,
    .makeStyle = makeStyle,
};
const ArtStyleSuite kArtStyle{
    .addNamedStyle = addNamedStyle,
    .releaseNamedStyle = releaseNamedStyle,
    .applyStyle = applyStyle,
};
const DictionarySuite kDictionary{
    .newDictionary = newDictionary,
    .keyFromString = keyFromString,
    .setInteger = setInteger,
    .setReal = setReal,
    .releaseDictionary = releaseDictionary,
};

}  // namespace

// Pairs the suite ids with their records. The functions themselves are local to this source, so
// the outside world reaches them through these records.
void addArtStyleSuites(SuiteRegistry& registry) {
    registry.add(kArtStyleParserSuiteId, &kParser);
    registry.add(kArtStyleSuiteId, &kArtStyle);
    registry.add(kDictionarySuiteId, &kDictionary);
}

}  // namespace nql::host
