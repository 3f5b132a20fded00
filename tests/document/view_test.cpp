// Document views: converting a point of the view to artwork coordinates, and the zoom.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "host/document/document.h"
#include "tests/document/printers.h"

namespace nql::doc {
namespace {

// A view with one pair of points that must convert into each other. For centre (100, -50), zoom 2
// and view point (500, 400), x is 100 + (500 - 400) / 2 = 150 and y is -50 - (400 - 300) / 2 =
// -100.
struct ConversionCase {
    View view;
    Point inView;
    Point inArtwork;
};

// GoogleTest finds this function through the namespace of its argument, so it must stay in the
// same one as ConversionCase.
void PrintTo(const ConversionCase& c, std::ostream* out) {
    *out << "view point (" << c.inView.x << ", " << c.inView.y << ") at zoom " << c.view.zoom;
}

class ViewConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ViewConversionTest, ConvertsBothWays) {
    const ConversionCase& c = GetParam();
    const Point artwork = viewToArtwork(c.view, c.inView);
    EXPECT_FLOAT_EQ(artwork.x, c.inArtwork.x);
    EXPECT_FLOAT_EQ(artwork.y, c.inArtwork.y);
    // Starts from the computed point, not the expected one, which makes this a true round trip.
    const Point back = artworkToView(c.view, artwork);
    EXPECT_FLOAT_EQ(back.x, c.inView.x);
    EXPECT_FLOAT_EQ(back.y, c.inView.y);
}

// Windows of 800 by 600; view y grows downwards, artwork y upwards.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewConversionTest,
    ::testing::Values(ConversionCase{{{0, 0}, 1, 800, 600}, {400, 300}, {0, 0}},
                      ConversionCase{{{0, 0}, 1, 800, 600}, {0, 0}, {-400, 300}},
                      ConversionCase{{{100, -50}, 1, 800, 600}, {400, 300}, {100, -50}},
                      ConversionCase{{{100, -50}, 2, 800, 600}, {500, 400}, {150, -100}},
                      ConversionCase{{{0, 0}, 0.5f, 800, 600}, {800, 600}, {800, -600}}));

TEST(ViewTest, DocumentHasViewZeroWhoseZoomCanBeSet) {
    Document doc;
    ASSERT_EQ(doc.viewCount(), 1u);
    const ViewHandle view = doc.viewAt(0).value();

    ASSERT_TRUE(doc.setViewZoom(view, 2.5f));

    EXPECT_EQ(doc.viewZoom(view).value(), 2.5f);
    EXPECT_EQ(doc.viewCenter(view).value(), (Point{0, 0}));
    EXPECT_EQ(doc.viewToArtwork(view, {400, 300}).value(), (Point{0, 0}));
    // 50 view units right of the middle, divided by the zoom of 2.5, give 20.
    EXPECT_EQ(doc.viewToArtwork(view, {450, 300}).value(), (Point{20, 0}));
}

TEST(ViewTest, ZoomThatIsNotAboveZeroIsRefused) {
    Document doc;
    const ViewHandle view = doc.viewAt(0).value();
    // NaN compares false with everything, so a plain test for zoom <= 0 would let it through.
    for (float zoom : {0.0f, -1.0f, NAN, INFINITY})
        EXPECT_EQ(doc.setViewZoom(view, zoom), Status(Error::invalidValue)) << zoom;
    // A refused zoom leaves the old one in place.
    EXPECT_EQ(doc.viewZoom(view).value(), 1.0f);
}

}  // namespace
}  // namespace nql::doc
