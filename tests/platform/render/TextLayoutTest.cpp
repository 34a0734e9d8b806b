/*
 * Checks text on its way to the screen: bytes become codepoints, colour tags become a colour per
 * character, and TextLayout::Build sets the glyphs in lines within a box. Expected sizes come from
 * the font's own metrics or from measuring a single line, so they do not depend on one font's
 * pixel values. The layout tests share a fixture that sets a 40-unit style before each test, and
 * they change that style in place. The decoding and tag tests ask for no font.
 */
#include <gtest/gtest.h>

#include "platform/render/Font.h"
#include "platform/system/Log.h"
#include "platform/render/TextLayout.h"

using namespace gb;

namespace {

std::vector<uint32_t> Decode(std::string_view s) {
    std::vector<uint32_t> out;
    TextLayout::DecodeUtf8(s, &out);
    return out;
}

std::vector<StyledChar> Parse(std::string_view s, Color base = Color::White(), bool rich = true) {
    std::vector<StyledChar> out;
    TextLayout::ParseRichText(s, base, rich, &out);
    return out;
}

// Narrows each codepoint to one char, so it suits only inputs whose characters are ASCII.
std::string Plain(const std::vector<StyledChar>& chars) {
    std::string s;
    for (const StyledChar& c : chars) s += static_cast<char>(c.codepoint);
    return s;
}

struct TextLayoutFixture : ::testing::Test {
    Font* font = nullptr;
    TextStyle style;
    void SetUp() override {
        font = Font::Default();
        // A fatal failure in SetUp keeps the test body from running, so the tests use font without
        // checking it again.
        ASSERT_NE(font, nullptr) << "DejaVu Sans must be installed for text tests";
        style.size = 40.0f;
    }
    // Measures on a copy of the style with wrapping off, so the test's own style is left alone and
    // the zero box cannot break the line.
    float Width(std::string_view text) {
        TextLayout layout;
        TextStyle s = style;
        s.wrap = false;
        layout.Build(text, s, {0, 0});
        return layout.measured().x;
    }
};

}  // namespace

TEST(TextUtf8, DecodesAndReplacesBrokenSequences) {
    // The two bytes of é, C3 and A9, join into the single codepoint E9.
    EXPECT_EQ(Decode("Aé"), (std::vector<uint32_t>{'A', 0xE9}));
    EXPECT_EQ(Decode("ộữặ"), (std::vector<uint32_t>{0x1ED9, 0x1EEF, 0x1EB7}));
    EXPECT_EQ(Decode("\xF0\x9F\x98\x80"), (std::vector<uint32_t>{0x1F600}));
    // The bad byte gives one replacement and decoding goes on with the next byte, so z is not
    // swallowed.
    EXPECT_EQ(Decode("a\xFFz"), (std::vector<uint32_t>{'a', 0xFFFD, 'z'}));
    EXPECT_EQ(Decode("\xC0\x80"), (std::vector<uint32_t>{0xFFFD, 0xFFFD}));          // overlong NUL
    EXPECT_EQ(Decode("\xED\xA0\x80"), (std::vector<uint32_t>{0xFFFD, 0xFFFD, 0xFFFD}));  // surrogate
    // E1 announces three bytes but only two are there. Each byte of a refused sequence is replaced
    // separately, here as in the two cases above, so two marks come out.
    EXPECT_EQ(Decode("x\xE1\xBB"), (std::vector<uint32_t>{'x', 0xFFFD, 0xFFFD}));   // cut short at the end
}

TEST(TextColorTags, ColourRunsNestAndMalformedTagsStayLiteral) {
    // Half-transparent on purpose: with alpha 1 the multiplication by the base alpha would not
    // show.
    const Color base(1, 1, 1, 0.5f);
    auto chars = Parse("a<color=#FF0000>b<color=#00FF0080>c</color>d</color>e", base);
    ASSERT_EQ(Plain(chars), "abcde");
    EXPECT_EQ(chars[0].color, base);
    EXPECT_EQ(chars[1].color, Color(1, 0, 0, 0.5f));  // the text's own alpha fades tagged parts
    EXPECT_FLOAT_EQ(chars[2].color.g, 1.0f);
    // The tag's 80 is hexadecimal for 128, so the alpha is 128 / 255 × 0.5, about 0.25.
    EXPECT_FLOAT_EQ(chars[2].color.a, (128 / 255.0f) * 0.5f);
    // Closing the inner tag brings back the red of the outer one and not the base colour, so open
    // tags must be kept as a stack.
    EXPECT_EQ(chars[3].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(chars[4].color, base);

    // In turn: digits that are not hexadecimal, four digits, a closing tag with none open, a tag
    // without its end bracket, and plain comparison signs. All of them must be shown as typed, so
    // no text goes missing.
    const struct {
        const char* input;
        const char* shown;
    } literal[] = {
        {"<color=#GG0000>x", "<color=#GG0000>x"},
        {"<color=#FF00>x", "<color=#FF00>x"},
        {"x</color>y", "x</color>y"},
        {"<color=#FF0000 x", "<color=#FF0000 x"},
        {"3 < 4 > 2", "3 < 4 > 2"},
    };
    for (const auto& c : literal) EXPECT_EQ(Plain(Parse(c.input)), c.shown) << c.input;

    // Tag names ignore case, the value may stand in quotes, and a tag that is never closed colours
    // everything to the end.
    auto unclosed = Parse("<COLOR=\"#00FF00\">go");
    EXPECT_EQ(Plain(unclosed), "go");
    EXPECT_EQ(unclosed[1].color, Color(0, 1, 0, 1));
    EXPECT_EQ(Plain(Parse("<color=red>x</color>", base, false)), "<color=red>x</color>");
}

TEST_F(TextLayoutFixture, VietnameseSentenceHasEveryGlyph) {
    std::vector<uint32_t> cps;
    TextLayout::DecodeUtf8("Tiếng Việt: Độ bền, Nữ hoàng, Đặc biệt, Cường hoá, Thưởng mỗi ngày ẩm ướt ỹ ỵ", &cps);
    for (uint32_t c : cps) EXPECT_TRUE(font->HasGlyph(c)) << std::hex << c;
    // Shows that HasGlyph can also say no; otherwise the loop above would prove nothing.
    EXPECT_FALSE(font->HasGlyph(0x10FFFD));
    for (uint32_t c : {0x1ED9u, 0x1EEFu, 0x1EB7u}) {
        const BakedGlyph& g = font->Glyph(c, 48);
        EXPECT_GE(g.page, 0);
        EXPECT_GT(g.width, 0);
        EXPECT_LE(g.u1, 1.0f);
        // The stacked marks reach well above a plain lowercase letter.
        EXPECT_LT(g.y0, font->Glyph('o', 48).y0);
    }
}

TEST_F(TextLayoutFixture, MeasuresAdvancesAndLines) {
    // One pair of letters has one kerning step between them, added to the two advances.
    EXPECT_NEAR(Width("ab"), font->Advance('a', 40) + font->Advance('b', 40) + font->Kerning('a', 'b', 40), 1e-3);
    EXPECT_NEAR(Width("ab   "), Width("ab"), 1e-3);  // trailing spaces do not count
    EXPECT_NEAR(Width("<color=#FF0000>ab</color>"), Width("ab"), 1e-3);

    TextLayout layout;
    // The newline at the end opens a third, empty line, which counts towards the height.
    layout.Build("one\ntwo\n", style, {0, 0});
    ASSERT_EQ(layout.lines().size(), 3u);
    EXPECT_NEAR(layout.lines()[1].baseline - layout.lines()[0].baseline, font->LineHeight(40), 1e-3);
    // Descent is negative, so subtracting it adds the part below the baseline. Three lines have
    // two steps between baselines, hence 2 line heights.
    EXPECT_NEAR(layout.measured().y, font->Ascent(40) - font->Descent(40) + 2 * font->LineHeight(40), 1e-3);

    style.lineSpacing = 1.5f;
    layout.Build("a\nb", style, {0, 0});
    EXPECT_NEAR(layout.lines()[1].baseline - layout.lines()[0].baseline, 1.5f * font->LineHeight(40), 1e-3);

    // Empty text measures nothing even in a box with room, so the size follows the text and not
    // the box.
    layout.Build("", style, {100, 100});
    EXPECT_EQ(layout.measured(), glm::vec2(0.0f));
}

TEST_F(TextLayoutFixture, WrapsAtSpacesAndBreaksOverlongWords) {
    // The extra unit keeps rounding from pushing "bbb" to the next line.
    const float fits = Width("aaa bbb") + 1.0f;
    TextLayout layout;
    layout.Build("aaa bbb ccc", style, {fits, 0});
    ASSERT_EQ(layout.lines().size(), 2u);
    EXPECT_EQ(layout.lines()[0].glyphCount, 6);  // "aaa" "bbb", the space is not drawn
    EXPECT_EQ(layout.lines()[1].glyphCount, 3);
    EXPECT_LE(layout.measured().x, fits);

    // A word with no space is cut where the width ends. Three letters fit, so ten letters give 3 +
    // 3 + 3 + 1.
    layout.Build("aaaaaaaaaa", style, {Width("aaa") + 1.0f, 0});
    ASSERT_EQ(layout.lines().size(), 4u);
    EXPECT_EQ(layout.lines()[3].glyphCount, 1);

    style.wrap = false;
    layout.Build("aaa bbb ccc", style, {fits, 0});
    EXPECT_EQ(layout.lines().size(), 1u);
}

TEST_F(TextLayoutFixture, AlignsInsideTheBox) {
    const float w = Width("Lv. 12");
    const glm::vec2 box(400, 200);
    TextLayout layout;
    // The tops -1 and -2 are markers for middle and bottom, because the block height is known only
    // after Build. They are turned into real values inside the loop.
    const struct {
        TextAlignH h;
        TextAlignV v;
        float x;
        float top;
    } cases[] = {
        {TextAlignH::Left, TextAlignV::Top, 0.0f, 0.0f},
        {TextAlignH::Center, TextAlignV::Middle, (400 - w) / 2, -1},
        {TextAlignH::Right, TextAlignV::Bottom, 400 - w, -2},
    };
    for (const auto& c : cases) {
        style.alignH = c.h;
        style.alignV = c.v;
        layout.Build("Lv. 12", style, box);
        const float h = layout.measured().y;
        const float top = c.top == -1 ? (200 - h) / 2 : c.top == -2 ? 200 - h : 0.0f;
        EXPECT_NEAR(layout.blockOrigin().x, c.x, 1e-3);
        EXPECT_NEAR(layout.blockOrigin().y, top, 1e-3);
        EXPECT_NEAR(layout.glyphs()[0].pen.x, c.x, 1e-3);
        // The baseline lies one ascent below the top of the block, whichever way the block is
        // aligned.
        EXPECT_NEAR(layout.lines()[0].baseline, top + font->Ascent(40), 1e-3);
    }
}

TEST(TextFont, BakeSizesRoundUpAndBadFilesFailSafely) {
    // Sizes go up to the next step, as 33 goes to 40, while an exact step such as 48 stays. Below
    // the smallest step the result is 12, and above the largest it stays at 160.
    EXPECT_EQ(Font::BakeSizeFor(1), 12);
    EXPECT_EQ(Font::BakeSizeFor(33), 40);
    EXPECT_EQ(Font::BakeSizeFor(48), 48);
    EXPECT_EQ(Font::BakeSizeFor(5000), 160);

    const int problems = Log::ProblemCount();
    EXPECT_EQ(Font::FromMemory({1, 2, 3, 4, 5}, "junk"), nullptr);
    EXPECT_EQ(Font::LoadFile("/nonexistent/font.ttf"), nullptr);
    // Each of the two failures returns null and logs exactly one problem.
    EXPECT_EQ(Log::ProblemCount(), problems + 2);
}
