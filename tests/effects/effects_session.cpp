/*
 * Builds a document around the started plug-in, sends it the filter messages and reads back what
 * it left in the document and in memory. The usual path is to add gradients and paths, open the
 * dialog, change the block it leaves, then call go and commit. openDialog and useDialog begin a
 * transaction if none is open, and it stays open until commit or the destructor closes it, so go
 * works in the same one. The lookups by art handle throw when the object is gone, which stops the
 * test before a null pointer is read.
 */
#include "tests/effects/effects_session.h"

#include <variant>

#include "host/document/shapes.h"
#include "tests/support/built_plugins.h"

namespace nql::testing {

std::vector<doc::GradientStop> evenStops(int count) {
    std::vector<doc::GradientStop> stops;
    for (int i = 0; i < count; ++i) {
        // Needs a count of at least 2, because count - 1 is the divisor. evenStops(3) gives
        // positions 0, 50 and 100.
        const float position = 100.0f * static_cast<float>(i) / static_cast<float>(count - 1);
        const float shade = static_cast<float>(i) / 10.0f;
        stops.push_back(rgbStop(position, shade, 0.5f, 1.0f - shade));
    }
    return stops;
}

void expectStop(const doc::GradientStop& actual, const doc::GradientStop& expected,
                const std::string& context) {
    constexpr float tolerance = 2e-5f;
    EXPECT_NEAR(actual.rampPoint, expected.rampPoint, 1e-3f) << context << ": ramp point";
    EXPECT_NEAR(actual.midPoint, expected.midPoint, 1e-4f) << context << ": midpoint";
    // Leaves the function if the kinds differ, since the loop below indexes both channel lists by
    // the length of the expected one.
    ASSERT_EQ(actual.color.index(), expected.color.index()) << context << ": colour kind";
    const std::vector<float> got = channelsOf(actual.color);
    const std::vector<float> want = channelsOf(expected.color);
    for (size_t k = 0; k < want.size(); ++k) {
        EXPECT_NEAR(got[k], want[k], tolerance) << context << ": channel " << k;
    }
}

void expectStops(const std::vector<doc::GradientStop>& actual,
                 const std::vector<doc::GradientStop>& expected) {
    // Equal sizes make the indexing below valid. A failed ASSERT leaves only this helper, so the
    // calling test goes on after it.
    ASSERT_EQ(actual.size(), expected.size()) << "stop count";
    for (size_t i = 0; i < expected.size(); ++i) {
        expectStop(actual[i], expected[i], "stop " + std::to_string(i));
    }
}

EffectsSession::EffectsSession(doc::ColorModel model) {
    const StartedPlugin started = startBuiltPlugin(session, model, "QP27_Rampcraft.aip");
    plugin = started.plugin;
    filter = started.filter;
}

EffectsSession::~EffectsSession() {
    // A test may end with its filter call still open; it is closed here, while the session member
    // still exists.
    if (document().transactionOpen()) commit();
}

doc::GradientHandle EffectsSession::addGradient(std::vector<doc::GradientStop> stops,
                                                doc::GradientType type) {
    doc::Gradient gradient{"Test gradient", type, {stops.begin(), stops.end()}};
    return document().addGradient(std::move(gradient)).value();
}

doc::ArtHandle EffectsSession::addGradientPath(doc::GradientHandle gradient,
                                               doc::GradientFill placement) {
    // Replaces any gradient the given placement carried; only its other fields are used.
    placement.gradient = gradient;
    doc::Path path;
    path.segments = doc::rectangleOutline({0, 0}, 100, 100);
    path.closed = true;
    path.selected = true;
    path.style.fill = {true, placement};
    path.style.stroke = {true, doc::RgbColor{0.2f, 0.3f, 0.4f}, 2};
    return document().addPath(std::move(path)).value();
}

doc::ArtHandle EffectsSession::addFlatPath(doc::Color color, bool selected) {
    doc::Path path;
    path.segments = doc::rectangleOutline({0, 0}, 100, 100);
    path.closed = true;
    path.selected = selected;
    path.style.fill = {true, std::move(color)};
    return document().addPath(std::move(path)).value();
}

doc::SwatchHandle EffectsSession::addSwatch(doc::Color color) {
    return document().insertSwatch({"Test swatch", std::move(color)}).value();
}

NqlResult EffectsSession::openDialog(bool cancel) {
    if (!document().transactionOpen()) {
        EXPECT_TRUE(document().beginTransaction().ok());
    }
    host::HeadlessDriver driver(cancel);
    session.setDialogDriver(&driver);
    const NqlResult result = session.sendFilter(*filter, kSelectorGetParameters);
    // The driver is a local object, so the session must let go of it before this function returns.
    session.setDialogDriver(nullptr);
    return result;
}

NqlResult EffectsSession::useDialog(const std::function<void(DialogUser&)>& actions, bool cancel) {
    if (!document().transactionOpen()) {
        EXPECT_TRUE(document().beginTransaction().ok());
    }
    PlayingDriverOf<DialogUser> driver(actions, cancel);
    session.setDialogDriver(&driver);
    const NqlResult result = session.sendFilter(*filter, kSelectorGetParameters);
    session.setDialogDriver(nullptr);
    return result;
}

EffectsParams& EffectsSession::acceptDialog() {
    EXPECT_EQ(useDialog([](DialogUser& user) { user.set(3, false); }), kNoError);
    // The check above only records a failed dialog and goes on; without a block there is nothing
    // to refer to, so this has to throw.
    if (params() == nullptr) throw std::logic_error("the plug-in kept no parameter block");
    return *params();
}

EffectsParams* EffectsSession::params() {
    if (filter == nullptr || filter->params == nullptr) return nullptr;
    // The handle points to the block's address, so it is dereferenced once before the cast.
    return static_cast<EffectsParams*>(*filter->params);
}

NqlResult EffectsSession::go() {
    return session.sendFilter(*filter, kSelectorGo);
}

void EffectsSession::commit() {
    EXPECT_TRUE(document().commitTransaction().ok());
}

void EffectsSession::script(const std::vector<float>& draws) {
    random().script(draws);
    // Kept for expectAllDrawsMade, where a run that makes fewer or more draws than scripted fails.
    scriptedDraws_ = draws.size();
}

void EffectsSession::expectAllDrawsMade() {
    EXPECT_EQ(random().drawCount(), scriptedDraws_) << "draws made by the run";
}

PluginGlobals* EffectsSession::globals() {
    const auto blocks = session.memory().blocksNamed("globals");
    // Null unless exactly one block has this name, so a test never reads an arbitrary one of
    // several.
    return blocks.size() == 1 ? static_cast<PluginGlobals*>(blocks.front()) : nullptr;
}

const doc::Path& EffectsSession::pathOf(doc::ArtHandle art) {
    const doc::Path* path = document().path(art);
    if (path == nullptr) throw std::logic_error("the path is gone");
    return *path;
}

const doc::GradientFill& EffectsSession::fillOf(doc::ArtHandle art) {
    const auto* fill = std::get_if<doc::GradientFill>(&pathOf(art).style.fill.color);
    if (fill == nullptr) throw std::logic_error("the path is not filled with a gradient");
    return *fill;
}

std::vector<doc::GradientStop> EffectsSession::stopsOf(doc::ArtHandle art) {
    const doc::Gradient* gradient = document().gradient(fillOf(art).gradient);
    if (gradient == nullptr) throw std::logic_error("the fill's gradient is gone");
    // Returned as a copy, so a test can keep the stops while later runs change the document.
    return {gradient->stops.begin(), gradient->stops.end()};
}

}  // namespace nql::testing
