/*
 * Drives the built plugin through a host session for the texture tests and reads back what a run
 * left in the document. The parameter block is made on first use by a cancelled dialog, which
 * needs a call of its own and so has to come before any open transaction. A run then opens a call,
 * loads the scripted random numbers and checks that exactly that many were used. The finders at
 * the end start from the last art object, go to its style and pick the gradient fields by
 * position, so they depend on the block's current fillOverlay.
 */
#include "tests/texture/texture_session.h"

#include <stdexcept>
#include <variant>

#include "tests/support/built_plugins.h"

namespace nql::testing {

// Lists the draws of one line gradient: each end stop takes a pass draw and then a sign and an
// amount per channel, and each further pass takes one pass draw for two stops. One channel and one
// pass give 2 x 3 + 5 = 11 draws for four stops.
std::vector<float> lineDraws(int channels, int passes, float pass, float sign, float amount) {
    std::vector<float> draws;
    auto jitter = [&] {
        for (int c = 0; c < channels; ++c) {
            draws.push_back(sign);
            draws.push_back(amount);
        }
    };
    for (int end = 0; end < 2; ++end) {
        draws.push_back(pass);
        jitter();
    }
    for (int p = 0; p < passes; ++p) {
        draws.push_back(pass);
        jitter();
        jitter();
    }
    return draws;
}

// Does the same for ends with different channel counts. Within a pass the end colour's channels
// come first, the reverse of the order of the two ends. Channels 1 and 3 with one pass give 3 pass
// draws and 8 pairs, 19 in all.
std::vector<float> mixedLineDraws(int startChannels, int endChannels, int passes) {
    std::vector<float> draws;
    auto stop = [&](int channels) {
        for (int c = 0; c < channels; ++c) draws.insert(draws.end(), {0.25f, 0.0f});
    };
    draws.push_back(0.5f);
    stop(startChannels);
    draws.push_back(0.5f);
    stop(endChannels);
    for (int p = 0; p < passes; ++p) {
        draws.push_back(0.5f);
        stop(endChannels);
        stop(startChannels);
    }
    return draws;
}

// The two vectors must be different objects, as a vector cannot insert a range of its own
// elements.
void append(std::vector<float>& draws, const std::vector<float>& more) {
    draws.insert(draws.end(), more.begin(), more.end());
}

TextureSession::TextureSession(doc::ColorModel model, std::vector<doc::GradientStop> stops) {
    const StartedPlugin started = startBuiltPlugin(session, model, "QP27_Weftblend.aip");
    plugin = started.plugin;
    filter = started.filter;
    // Without stops the document gets no gradient from here and the current fill is left alone, so
    // a test can set up its own.
    if (!stops.empty()) {
        source = addGradient(std::move(stops));
        doc::GradientFill fill;
        fill.gradient = source;
        // This length is the 200 that the placement checks find in the finished fills.
        fill.length = 200;
        setCurrentFill(fill);
    }
}

TextureSession::~TextureSession() {
    if (document().transactionOpen()) (void)document().commitTransaction();
}

doc::GradientHandle TextureSession::addGradient(std::vector<doc::GradientStop> stops) {
    doc::Gradient gradient;
    gradient.name = "Source";
    gradient.stops.assign(stops.begin(), stops.end());
    return document().addGradient(std::move(gradient)).value();
}

void TextureSession::setCurrentFill(doc::Color color) {
    // Works on a copy of the whole current style, so everything but the fill is written back
    // unchanged.
    doc::PaintStyle style = document().currentStyle();
    style.fill = {true, std::move(color)};
    EXPECT_TRUE(document().setCurrentStyle(style).ok());
}

NqlResult TextureSession::getParameters(host::DialogDriver* driver) {
    session.setDialogDriver(driver);
    const NqlResult result = session.sendFilter(*filter, kSelectorGetParameters);
    // The driver is removed straight after the call, since it may be a local object of the caller,
    // as in params().
    session.setDialogDriver(nullptr);
    EXPECT_EQ(session.suites().outstanding(), 0);
    return result;
}

TextureParams& TextureSession::params() {
    if (filter->params == nullptr) {
        // The dialog builds a preview as it opens; cancelling it in a call of its own takes that
        // back and leaves the block with exactly its first-use values.
        if (document().transactionOpen()) throw std::logic_error("make the block before a call");
        openCall();
        host::HeadlessDriver cancel(true);
        EXPECT_EQ(getParameters(&cancel), kStopCode);
        EXPECT_TRUE(document().commitTransaction().ok());
        if (filter->params == nullptr) throw std::logic_error("no parameter block");
    }
    return *static_cast<TextureParams*>(*filter->params);
}

void TextureSession::openCall() {
    if (!document().transactionOpen()) {
        EXPECT_TRUE(document().beginTransaction().ok());
    }
}

void TextureSession::go(const std::vector<float>& draws) {
    // Must come before openCall(), because a block that does not exist yet cannot be made inside
    // an open call. It also comes before the script, so a preview built here cannot use up the
    // run's numbers.
    params();
    openCall();
    random().script(draws);
    EXPECT_EQ(session.sendFilter(*filter, kSelectorGo), kNoError);
    EXPECT_EQ(session.suites().outstanding(), 0);
    EXPECT_EQ(random().drawCount(), draws.size()) << "draws made by the run";
}

size_t TextureSession::errorsShown() {
    size_t errors = 0;
    for (const host::ShownUi& shown : session.shown()) {
        // The plugin's own dialog is no error, as params() itself opens it once; an alert or a
        // dialog of another name counts.
        if (shown.isAlert || shown.dialog.name != "QP27_Weftblend") ++errors;
    }
    return errors;
}

const doc::ArtStyle* TextureSession::weftblendStyle() {
    const auto found = document().findNamedStyle(" Weftblend Style");
    return found ? document().artStyle(*found) : nullptr;
}

const doc::Path* TextureSession::lastArt() {
    // Without this test the index below would wrap round, the count being unsigned.
    if (document().artCount() == 0) return nullptr;
    return document().path(*document().artAt(document().artCount() - 1));
}

const doc::ArtStyle* TextureSession::styleOfShape() {
    const doc::Path* shape = lastArt();
    return shape != nullptr ? document().artStyle(shape->artStyle) : nullptr;
}

const doc::GradientFill& TextureSession::gradientFillOf(const doc::PaintField& field) {
    const auto* fill = std::get_if<doc::GradientFill>(&field.color);
    if (fill == nullptr) throw std::logic_error("the field is not a gradient fill");
    return *fill;
}

const doc::Gradient& TextureSession::gradientOf(const doc::PaintField& field) {
    const doc::Gradient* gradient = document().gradient(gradientFillOf(field).gradient);
    if (gradient == nullptr) throw std::logic_error("the field's gradient is gone");
    return *gradient;
}

size_t TextureSession::firstGradientField() {
    // Just 17 means no overlay. Values outside the popup, such as 18 or -2, still produce one, so
    // they give index 2 as well.
    return params().fillOverlay == 17 ? 1 : 2;  // after the stroke and the overlay fill
}

const doc::PaintField& TextureSession::gradient1Field() {
    const doc::ArtStyle* style = styleOfShape();
    const size_t index = firstGradientField();
    // Covers a run that stopped early and left the shape with no style or an unfinished one.
    if (style == nullptr || style->fields.size() <= index) {
        throw std::logic_error("the shape has no gradient 1 fill");
    }
    return style->fields[index];
}

std::vector<const doc::PaintField*> TextureSession::gradient2Fields() {
    std::vector<const doc::PaintField*> fields;
    const doc::ArtStyle* style = styleOfShape();
    if (style == nullptr) return fields;
    // Everything above gradient 1 is a gradient 2 fill, one per repeat, so the list is empty when
    // there are no repeats. The pointers lead into the document's style and are not copies.
    const size_t first = firstGradientField() + 1;
    for (size_t i = first; i < style->fields.size(); ++i) fields.push_back(&style->fields[i]);
    return fields;
}

}  // namespace nql::testing
