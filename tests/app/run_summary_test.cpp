// The summary of a run counts what changed: objects added or removed, and paths that look
// different; a path whose gradient was rewritten to the same stops and placement is unchanged.
#include <gtest/gtest.h>

#include "app/run_summary.h"
#include "host/document/default_document.h"

namespace nql::app {
namespace {

// Paints the first path with a new gradient: a copy of its own, or with its first stop moved.
void repaintFirstPath(doc::Document& document, bool moveAStop) {
    const doc::ArtHandle first = document.artAt(0).value();
    doc::PaintStyle style = document.pathStyle(first).value();
    auto fill = std::get<doc::GradientFill>(style.fill.color);
    doc::Gradient copy = *document.gradient(fill.gradient);
    if (moveAStop) copy.stops[0].rampPoint = 10;
    fill.gradient = document.addGradient(copy).value();
    style.fill.color = fill;
    ASSERT_TRUE(document.setPathStyle(first, style));
}

TEST(RunSummary, APathRewrittenToTheSameStopsIsNotChanged) {
    doc::Document document = doc::makeDefaultDocument();
    const DocumentSnapshot before = snapshotOf(document);
    repaintFirstPath(document, false);
    const DocumentChanges same = changesBetween(before, snapshotOf(document));
    EXPECT_EQ(same.gradients, 1);
    EXPECT_EQ(same.changedPaths, 0u);
    EXPECT_EQ(changeText(same), "+1 gradient");

    repaintFirstPath(document, true);
    const DocumentChanges moved = changesBetween(before, snapshotOf(document));
    EXPECT_EQ(moved.changedPaths, 1u);
    EXPECT_EQ(changeText(moved), "+2 gradients, 1 path changed");
    EXPECT_EQ(changeJson(moved)["changedPaths"], 1);
    EXPECT_EQ(changeText(changesBetween(before, before)), "no change to the document");
}

}  // namespace
}  // namespace nql::app
