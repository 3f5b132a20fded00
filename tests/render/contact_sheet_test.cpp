// The contact sheet: where a picture lands in its cell, that a failed cell shows as failed, that
// the file does not depend on the order the cells come in (the batch's workers end in any order,
// and the sheet compresses each grid row as soon as its cells are in), and that nql batch makes
// its sheet of the thumbnails its workers draw.
#include <gtest/gtest.h>

#include <cairo.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/render/cairo_bytes.h"
#include "host/render/contact_sheet.h"
#include "tests/support/temp_folder.h"

namespace nql::render {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// The red, green and blue of a pixel of an opaque image.
std::array<int, 3> rgbAt(cairo_surface_t* image, int x, int y) {
    cairo_surface_flush(image);
    const unsigned char* row =
        cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    return {static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel >> 8 & 0xFF),
            static_cast<int>(pixel & 0xFF)};
}

// A PNG of `width` x `height`, its top `split` rows red and the rest blue.
std::string twoColourPng(int width, int height, int split) {
    Surface image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height),
                  cairo_surface_destroy);
    cairo_t* cr = cairo_create(image.get());
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, width, split);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::string png;
    EXPECT_EQ(cairo_surface_write_to_png_stream(image.get(), appendBytes, &png),
              CAIRO_STATUS_SUCCESS);
    return png;
}

struct ReadBytes {
    const std::string& bytes;
    size_t at = 0;
};

Surface decoded(const std::string& png) {
    ReadBytes source{png};
    return Surface(cairo_image_surface_create_from_png_stream(
                       [](void* closure, unsigned char* data, unsigned int length) {
                           auto* from = static_cast<ReadBytes*>(closure);
                           if (from->bytes.size() - from->at < length)
                               return CAIRO_STATUS_READ_ERROR;
                           std::copy_n(from->bytes.data() + from->at, length, data);
                           from->at += length;
                           return CAIRO_STATUS_SUCCESS;
                       },
                       &source),
                   cairo_surface_destroy);
}

constexpr int kSide = 40, kGap = 8;
// Five cells: three columns, two rows; cell 1 is a picture with an odd height, cell 3 failed.
struct FiveCells : ::testing::Test {
    std::vector<std::string> pictures{twoColourPng(80, 80, 40), twoColourPng(40, 21, 10),
                                      twoColourPng(10, 10, 5), "", "not a PNG"};

    std::string sheetPlacedIn(const std::vector<size_t>& order) {
        ContactSheet sheet(pictures.size(), kSide);
        EXPECT_EQ(sheet.side(), kSide);
        for (size_t i : order) sheet.place(i, pictures[i], "cell " + std::to_string(i));
        auto png = sheet.png();
        EXPECT_TRUE(png) << png.error().what;
        return png ? *png : "";
    }
};

TEST_F(FiveCells, TheFileDoesNotDependOnTheOrderTheCellsComeIn) {
    const std::string inOrder = sheetPlacedIn({0, 1, 2, 3, 4});
    // The second grid row complete before the first; the last cell of the first row last.
    EXPECT_EQ(sheetPlacedIn({4, 3, 0, 1, 2}), inOrder);
    EXPECT_EQ(sheetPlacedIn({2, 4, 0, 3, 1}), inOrder);
}

TEST_F(FiveCells, APictureOfTheCellsSizeIsCopiedAndOthersAreFittedIn) {
    const Surface sheet = decoded(sheetPlacedIn({0, 1, 2, 3, 4}));
    ASSERT_EQ(cairo_surface_status(sheet.get()), CAIRO_STATUS_SUCCESS);
    const int cellWidth = kSide + kGap, cellHeight = kSide + 13 + 6 + kGap;
    EXPECT_EQ(cairo_image_surface_get_width(sheet.get()), 3 * cellWidth + kGap);
    EXPECT_EQ(cairo_image_surface_get_height(sheet.get()), 2 * cellHeight + kGap);
    const std::array<int, 3> red{255, 0, 0}, blue{0, 0, 255}, white{255, 255, 255};

    // 40 x 21 in a 40 square: 9 rows above it (not 9.5, which would blur every row), every
    // pixel as it was.
    const int x1 = kGap + cellWidth, y1 = kGap + 9;
    for (int y = 0; y < 21; ++y) {
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(rgbAt(sheet.get(), x1 + x, y1 + y), y < 10 ? red : blue) << x << "," << y;
        }
    }
    EXPECT_EQ(rgbAt(sheet.get(), x1 + 20, y1 - 1), white);
    // Shrunk and enlarged to fill the square.
    EXPECT_EQ(rgbAt(sheet.get(), kGap + 20, kGap + 10), red);
    EXPECT_EQ(rgbAt(sheet.get(), kGap + 20, kGap + 30), blue);
    EXPECT_EQ(rgbAt(sheet.get(), kGap + 2 * cellWidth + 20, kGap + 35), blue);
    // No picture, or bytes that are none: a grey square.
    for (int cell : {3, 4}) {
        const int x = kGap + (cell % 3) * cellWidth, y = kGap + cellHeight;
        EXPECT_EQ(rgbAt(sheet.get(), x + 30, y + 5), (std::array<int, 3>{238, 238, 238})) << cell;
    }
}

// A label longer than its cell would be drawn over its neighbour's, which then depends on which
// came first.
TEST(ContactSheet, ALabelStaysInItsCell) {
    ContactSheet sheet(2, 40);
    sheet.place(0, "", std::string(40, 'W'));
    sheet.place(1, "", "");
    auto png = sheet.png();
    ASSERT_TRUE(png);
    const Surface image = decoded(*png);
    const int labelTop = kGap + kSide, labelBottom = labelTop + 13 + 6;
    const int nextCell = kGap + kSide + kGap;
    bool inked = false;
    for (int y = labelTop; y < labelBottom; ++y) {
        for (int x = kGap; x < nextCell - kGap; ++x) {
            inked = inked || rgbAt(image.get(), x, y) != std::array<int, 3>{255, 255, 255};
        }
        for (int x = nextCell - kGap; x < nextCell + kSide; ++x) {
            ASSERT_EQ(rgbAt(image.get(), x, y), (std::array<int, 3>{255, 255, 255}))
                << x << "," << y;
        }
    }
    EXPECT_TRUE(inked);
}

// What a shell command writes on standard output.
std::string outputOf(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "";
    std::string output;
    char buffer[65536];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
}

TEST(ContactSheet, OfABatchIsMadeOfTheThumbnailsOfItsVariations) {
    TempFolder folder;
    const std::string nql = NQL_BUILT_BIN;
    outputOf(nql + " batch rampcraft --count 2 --seed 7 -o " + (folder.path() / "b").string());
    ContactSheet expected(2);
    for (uint32_t seed : {7u, 8u}) {
        const std::string thumbnail =
            outputOf(nql + " run rampcraft --seed " + std::to_string(seed) + " --thumbnail " +
                     std::to_string(expected.side()) + " 2>/dev/null");
        ASSERT_EQ(cairo_surface_status(decoded(thumbnail).get()), CAIRO_STATUS_SUCCESS) << seed;
        expected.place(seed - 7, thumbnail,
                       "00" + std::to_string(seed - 6) + "  seed " + std::to_string(seed));
    }
    std::ifstream in(folder.path() / "b" / "sheet.png", std::ios::binary);
    std::stringstream sheet;
    sheet << in.rdbuf();
    auto png = expected.png();
    ASSERT_TRUE(png);
    EXPECT_TRUE(sheet.str() == *png);
}

}  // namespace
}  // namespace nql::render
