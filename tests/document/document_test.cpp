// The built-in default document, the swatch list, art settings and the matching-art query.
#include <gtest/gtest.h>

#include <cmath>
#include <variant>
#include <vector>

#include "host/document/default_document.h"
#include "host/document/shapes.h"
#include "tests/document/printers.h"

namespace nql::doc {
namespace {

TEST(DefaultDocumentTest, GivesBothFiltersWork) {
    const Document doc = makeDefaultDocument();
    EXPECT_EQ(doc.colorModel(), ColorModel::rgb);

    // The current fill is the first gradient: two stops, deep blue to orange, linear.
    const GradientHandle first = doc.gradientAt(0).value();
    // get_if gives null when the fill holds another kind of colour, so the assertion below must
    // come before current is used.
    const auto* current = std::get_if<GradientFill>(&doc.currentStyle().fill.color);
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(doc.currentStyle().fill.on);
    EXPECT_EQ(current->gradient, first);
    EXPECT_EQ(doc.gradientType(first).value(), GradientType::linear);
    ASSERT_EQ(doc.stopCount(first).value(), 2u);
    // std::get throws unless the stop holds an RgbColor, so these two lines also check that the
    // stops use the document's own colour model.
    const auto start = std::get<RgbColor>(doc.stop(first, 0)->color);
    const auto end = std::get<RgbColor>(doc.stop(first, 1)->color);
    EXPECT_GT(start.blue, start.red);
    EXPECT_GT(end.red, end.green);
    EXPECT_GT(end.green, end.blue);

    // Three selected rectangles filled with gradients of 2, 3 and 5 stops.
    ASSERT_EQ(doc.artCount(), 3u);
    // The first argument says which attributes are looked at, the second what they must be: here,
    // selected is looked at and must be set.
    const std::vector<ArtHandle> selected = doc.matchingArt(selectedAttribute, selectedAttribute);
    ASSERT_EQ(selected.size(), 3u);
    // Compared by position, so the order in which matchingArt lists the rectangles counts too.
    const size_t stops[] = {2, 3, 5};
    for (size_t i = 0; i < 3; ++i) {
        const Path& rectangle = *doc.path(selected[i]);
        EXPECT_TRUE(rectangle.closed);
        EXPECT_EQ(rectangle.segments.size(), 4u);
        const auto& fill = std::get<GradientFill>(rectangle.style.fill.color);
        EXPECT_EQ(doc.stopCount(fill.gradient).value(), stops[i]);
    }
}

TEST(MatchingArtTest, MatchesTheMaskedAttributes) {
    Document doc;
    const ArtHandle plain = doc.newRectangle({0, 0}, 1, 1).value();
    const ArtHandle selected = doc.newRectangle({0, 0}, 1, 1).value();
    const ArtHandle selectedLocked = doc.newRectangle({0, 0}, 1, 1).value();
    ASSERT_TRUE(doc.setAttributes(selected, selectedAttribute, selectedAttribute));
    // The mask covers every attribute here, while the call above touches only the selected one.
    ASSERT_TRUE(
        doc.setAttributes(selectedLocked, allArtAttributes, selectedAttribute | lockedAttribute));

    using List = std::vector<ArtHandle>;
    // The locked state is outside the mask, so the locked rectangle matches as well.
    EXPECT_EQ(doc.matchingArt(selectedAttribute, selectedAttribute),
              (List{selected, selectedLocked}));
    // With locked in the mask but not in the wanted value, art must be selected and not locked,
    // which drops selectedLocked.
    EXPECT_EQ(doc.matchingArt(selectedAttribute | lockedAttribute, selectedAttribute),
              List{selected});
    // A wanted value of 0 asks for the masked attribute to be clear. With an empty mask, as in the
    // next check, nothing is compared and all the art matches, in the order it was made.
    EXPECT_EQ(doc.matchingArt(selectedAttribute, 0), List{plain});
    EXPECT_EQ(doc.matchingArt(0, 0), (List{plain, selected, selectedLocked}));
}

TEST(ArtSettingsTest, OpacityIsLimitedAndModesPastLuminosityAreRefused) {
    Document doc;
    const ArtHandle art = doc.newRectangle({0, 0}, 1, 1).value();
    // A finite opacity outside 0..1 is moved to the nearer limit and the call succeeds. NaN has no
    // nearer limit, so it is refused.
    ASSERT_TRUE(doc.setOpacity(art, 1.5f));
    EXPECT_EQ(doc.path(art)->opacity, 1.0f);
    ASSERT_TRUE(doc.setOpacity(art, -0.5f));
    EXPECT_EQ(doc.path(art)->opacity, 0.0f);
    EXPECT_EQ(doc.setOpacity(art, NAN), Status(Error::invalidValue));

    ASSERT_TRUE(doc.setBlendMode(art, 15));
    EXPECT_EQ(doc.setBlendMode(art, 16), Status(Error::invalidValue));
    EXPECT_EQ(doc.setBlendMode(art, -1), Status(Error::invalidValue));
    // Read after both refusals: a refused number leaves the mode set by 15 in place.
    EXPECT_EQ(doc.path(art)->blendMode, BlendMode::luminosity);
}

// A path added whole (as the readers add art) is held to the setters' rules.
TEST(ArtSettingsTest, AnAddedPathTakesEveryModeAndAFiniteOpacityOnly) {
    Document doc;
    Path path;
    path.segments = rectangleOutline({0, 0}, 1, 1);
    path.blendMode = BlendMode::luminosity;
    ASSERT_TRUE(doc.addPath(path));
    EXPECT_EQ(doc.path(doc.artAt(0).value())->blendMode, BlendMode::luminosity);
    for (const int32_t mode : {-1, 16}) {
        path.blendMode = static_cast<BlendMode>(mode);  // outside the table
        EXPECT_EQ(doc.addPath(path).error(), Error::invalidValue) << mode;
    }
    // Back to a valid mode, so that the opacity alone can be the reason for the refusals below.
    path.blendMode = BlendMode::normal;
    for (const float opacity : {INFINITY, -INFINITY, NAN}) {
        path.opacity = opacity;
        EXPECT_EQ(doc.addPath(path).error(), Error::invalidValue) << opacity;
    }
    // Only the first path was added; the five refused ones left nothing behind.
    EXPECT_EQ(doc.artCount(), 1u);
}

TEST(SwatchListTest, InsertsCountFromZeroAndNewSwatchesHaveNoColour) {
    Document doc;
    // A goes to 0 and the new swatch to 1; inserting B at 1 then pushes the new swatch to 2.
    const SwatchHandle a = doc.insertSwatch({"A", GrayColor{0.1f}}).value();
    const SwatchHandle c = doc.newSwatch().value();
    const SwatchHandle b = doc.insertSwatch({"B", GrayColor{0.2f}}, 1).value();

    ASSERT_EQ(doc.swatchCount(), 3u);
    EXPECT_EQ(doc.swatchAt(0).value(), a);
    EXPECT_EQ(doc.swatchAt(1).value(), b);
    EXPECT_EQ(doc.swatchAt(2).value(), c);
    EXPECT_EQ(doc.swatchAt(3).error(), Error::outOfRange);
    EXPECT_EQ(doc.swatchColor(c).value(), Color(NoColor{}));
    // The name dates from when this swatch was second in the list. Moving to third place does not
    // rename it.
    EXPECT_EQ(doc.swatch(c)->name, "Swatch 2");

    ASSERT_TRUE(doc.setSwatchColor(c, RgbColor{1, 0, 0}));
    EXPECT_EQ(doc.swatchColor(c).value(), Color(RgbColor{1, 0, 0}));
    EXPECT_EQ(doc.insertSwatch({"X", NoColor{}}, 5).status(), Status(Error::outOfRange));
}

TEST(SymbolTest, SymbolKeepsACopyOfTheArt) {
    Document doc;
    const ArtHandle art = doc.newStar(5, {0, 0}, 10, 4).value();
    const SymbolHandle first = doc.newSymbol(art).value();
    const SymbolHandle second = doc.newSymbol(art).value();
    // A copy, taken before the opacity changes. A reference would follow the change, and the
    // comparison with the symbol would no longer show that the symbol kept the old art.
    const Path original = *doc.path(art);
    ASSERT_TRUE(doc.setOpacity(art, 0.5f));

    EXPECT_EQ(doc.symbol(first)->art, original);
    EXPECT_EQ(doc.symbol(first)->name, "Symbol 1");
    EXPECT_EQ(doc.symbol(second)->name, "Symbol 2");
    EXPECT_TRUE(doc.isValid(art));
}

}  // namespace
}  // namespace nql::doc
