#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/fit.h"
#include "panel/scale.h"

namespace {

// Every character 10 pixels wide, a space 4: enough to tell each choice apart.
int advance_width(void*, const wchar_t* text, int length) {
    int width = 0;
    for (int i = 0; i < length; ++i) width += text[i] == L' ' ? 4 : 10;
    return width;
}
const TextWidth WIDTH{advance_width, nullptr};

struct FitCase {
    const char* what;
    std::vector<const wchar_t*> wordings;
    FitBox box;
    std::size_t keep_tail;
    std::wstring first, second;
    int wording;
    bool cut;
};

}  // namespace

TEST(FitText, ChoosesAWordingOrTwoLinesBeforeAnyCut) {
    const FitCase cases[] = {
        {"fits as it is", {L"abc def"}, {100, 1}, 0, L"abc def", L"", 0, false},
        {"exactly the width", {L"abcdefghij"}, {100, 1}, 0, L"abcdefghij", L"", 0, false},
        {"two lines keep every word", {L"abcde fghij"}, {60, 2}, 0, L"abcde", L"fghij", 0, false},
        {"a shorter wording before two lines", {L"abcde fghij", L"abc"}, {60, 2}, 0, L"abc", L"", 1, false},
        {"the longest first line that fits", {L"ab cd ef gh"}, {60, 2}, 0, L"ab cd", L"ef gh", 0, false},
        {"one line only: the shorter wording", {L"abcde fghij", L"abc"}, {60, 1}, 0, L"abc", L"", 1, false},
        {"the next wording on two lines", {L"abcdefghijk", L"abcde fgh"}, {60, 2}, 0, L"abcde", L"fgh", 1, false},
        {"a spaced dot parts the lines", {L"ab cd  ·  ef"}, {60, 2}, 0, L"ab cd", L"ef", 0, false},
        {"a dash begins the second line", {L"ab cd — ef"}, {60, 2}, 0, L"ab cd", L"— ef", 0, false},
        {"a run of spaces is no break", {L"ab   cdefg"}, {60, 2}, 0, L"ab   c…", L"", 0, true},
        {"a wording's own line break", {L"abcdefghijk", L"abc\nde"}, {60, 2}, 0, L"abc", L"de", 1, false},
        {"its own break and no other", {L"ab cd ef", L"ab\ncd"}, {40, 2}, 0, L"ab", L"cd", 1, false},
        {"its own break needs two lines", {L"abcdefghijk", L"abc\nde", L"xy"}, {60, 1}, 0, L"xy", L"", 2, false},
        {"the last wording cut", {L"abcdefghijk", L"abcdefgh"}, {60, 1}, 0, L"abcde…", L"", 1, true},
        {"a cut keeps the tail", {L"abcdefgh — bam"}, {100, 1}, 6, L"abcd… — bam", L"", 0, true},
        {"no space before the ellipsis", {L"abcd efghijkl"}, {60, 1}, 0, L"abcd…", L"", 0, true},
        {"a cut on two lines", {L"abcdefghijklmno"}, {60, 2}, 0, L"abcde…", L"", 0, true},
        {"an empty text", {L""}, {10, 1}, 0, L"", L"", 0, false},
    };
    for (const FitCase& c : cases) {
        const FitResult fit = fit_text(c.wordings[0], c.wordings.data() + 1, static_cast<int>(c.wordings.size()) - 1,
                                       WIDTH, c.box, c.keep_tail);
        EXPECT_EQ(fit.first, c.first) << c.what;
        EXPECT_EQ(fit.second, c.second) << c.what;
        EXPECT_EQ(fit.wording, c.wording) << c.what;
        EXPECT_EQ(fit.cut, c.cut) << c.what;
        EXPECT_LE(WIDTH(fit.first), c.box.width) << c.what;
        EXPECT_LE(WIDTH(fit.second), c.box.width) << c.what;
    }
}

TEST(FitText, ACutNeverSplitsASurrogatePair) {
    const std::wstring text = L"ab\xD83D\xDE00" L"cdefgh";  // a, b, a surrogate pair, c...
    const FitResult fit = fit_text(text, nullptr, 0, WIDTH, {40, 1});
    EXPECT_TRUE(fit.cut);
    EXPECT_EQ(fit.first, L"ab…");
}

TEST(ScaledGeometry, At96DpiNothingMovesAndEdgesScaleApart) {
    struct Case { int dpi, width, height, left_16, row_44; } cases[] = {
        {96, 384, 680, 16, 44}, {120, 480, 850, 20, 55}, {144, 576, 1020, 24, 66}, {192, 768, 1360, 32, 88},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scale_px(PANEL_WIDTH, c.dpi), c.width) << c.dpi;
        EXPECT_EQ(scale_px(PANEL_HEIGHT, c.dpi), c.height) << c.dpi;
        EXPECT_EQ(scale_px(16, c.dpi), c.left_16) << c.dpi;
        EXPECT_EQ(scale_px(44, c.dpi), c.row_44) << c.dpi;
    }
    // 1.25 times 1 and 3 pixels: halves go up, and two boxes that touch keep touching.
    EXPECT_EQ(scale_px(1, 120), 1);
    EXPECT_EQ(scale_px(2, 120), 3);
    EXPECT_EQ(scale_px(-2, 120), -3);
    const PanelRect a = scale_rect({20, 66, 96, 108}, 120), b = scale_rect({96, 66, 174, 108}, 120);
    EXPECT_EQ(a.right, b.left);
    EXPECT_EQ(scale_rect({20, 66, 96, 108}, 96), (PanelRect{20, 66, 96, 108}));
    EXPECT_EQ(usable_dpi(0), 96);
    EXPECT_EQ(usable_dpi(144), 144);
}
