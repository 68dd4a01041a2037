#include "vcl/TForm.h"
#include "vcl/TMemo.h"
#include "WindowHarness.h"

#include "MemoOnForm.h"

#include <gtest/gtest.h>

namespace {

// Whether any pixel of the rows [top, top + height) of the picture is dark, as text is. The caret
// at the left edge and the vertical scroll bar stay out.
bool HasText(const TBitmap& picture, int top, int height)
{
    for (int y = top; y < top + height; ++y)
        for (int x = 8; x < picture.Width() - 20; ++x)
            if (const TColor c = picture.Pixel(x, y); c >= 0 && (c & 0xFF) < 0x80 && ((c >> 8) & 0xFF) < 0x80)
                return true;
    return false;
}

} // namespace

TEST(Memo, ShowsItsListOneLineOfTheListOnEachLine)
{
    TMemoOnForm onForm(ssBoth);
    TMemo* memo = onForm.Memo;
    memo->Lines().Add("[Morvo54.MorvoConfigs]");
    memo->Lines().Add("\r"); // a separator line: shown empty
    memo->Lines().Add("MorvoPass=letmein");
    WindowHarness::ProcessPaints();

    TBitmap picture;
    WindowHarness::Grab(memo, picture);
    const int lineHeight = onForm.Form.Canvas()->TextExtent("X").y;
    const int firstLine = 4; // below the box's margin
    EXPECT_TRUE(HasText(picture, firstLine, lineHeight));
    EXPECT_FALSE(HasText(picture, firstLine + lineHeight + 2, lineHeight - 4));
    EXPECT_TRUE(HasText(picture, firstLine + 2 * lineHeight, lineHeight));

    memo->Lines().Clear();
    WindowHarness::ProcessPaints();
    WindowHarness::Grab(memo, picture);
    EXPECT_FALSE(HasText(picture, firstLine, 3 * lineHeight));
}

TEST(Memo, ShowsALongLineCutAtItsLimitWithoutSplittingACharacter)
{
    const std::string umlauts = [] {
        std::string text;
        for (int i = 0; i < 1500; ++i)
            text += "\xC3\xBC"; // ü in UTF-8
        return text;
    }();
    struct TCase {
        const char* Name;
        std::string Line;
        std::size_t ShownBytes;
        bool Utf8;
    };
    const TCase cases[] = {
        {"short line", "Player=(Name=\"Ann\")", 19, true},
        {"exactly the limit", std::string(TMemo::DisplayLimit, 'x'), TMemo::DisplayLimit, true},
        {"Windows-1252, one byte a character", std::string(1500, '\xFC'), TMemo::DisplayLimit, false},
        {"UTF-8, two bytes a character", umlauts, 2 * TMemo::DisplayLimit, true},
    };
    for (const TCase& c : cases) {
        const TMemo::TShownLine shown = TMemo::ShownLine(c.Line);
        EXPECT_EQ(shown.Text.size(), c.ShownBytes) << c.Name;
        EXPECT_EQ(shown.Text.data(), c.Line.data()) << c.Name;
        EXPECT_EQ(shown.HiddenBytes, c.Line.size() - c.ShownBytes) << c.Name;
        EXPECT_EQ(shown.Utf8, c.Utf8) << c.Name;
    }
    EXPECT_EQ(TMemo::CutMark(52427816), " \xE2\x80\xA6 [52,427,816 more bytes in the file]");
    EXPECT_EQ(TMemo::CutMark(1), " \xE2\x80\xA6 [1 more byte in the file]");
}

#ifndef _WIN32
// On Windows every line shows as the bytes of the system's code page (MemoWin32Test.cpp).
TEST(Memo, DecidesUtf8OrWindows1252LineByLine)
{
    TMemoOnForm onForm;
    TMemo* memo = onForm.Memo;
    // Each pair of lines shows the same characters, once from UTF-8 bytes and once from
    // Windows-1252 bytes; the second pair's first line holds a UTF-8 sequence but is no UTF-8 as a
    // whole, so all of it shows as Windows-1252.
    for (const char* line : {"J\xC3\xBCrgen", "J\xFCrgen", "\xFC\xC3\xBC", "\xC3\xBC\xC3\x83\xC2\xBC"})
        memo->Lines().Add(line);
    WindowHarness::ProcessPaints();

    TBitmap picture;
    WindowHarness::Grab(memo, picture);
    const int lineHeight = onForm.Form.Canvas()->TextExtent("X").y;
    auto sameRows = [&](int first, int second) {
        for (int y = 0; y < lineHeight; ++y)
            for (int x = 8; x < 200; ++x)
                if (picture.Pixel(x, 4 + first * lineHeight + y) != picture.Pixel(x, 4 + second * lineHeight + y))
                    return false;
        return true;
    };
    EXPECT_TRUE(HasText(picture, 4, lineHeight));
    EXPECT_TRUE(sameRows(0, 1));
    EXPECT_TRUE(sameRows(2, 3));
    EXPECT_FALSE(sameRows(0, 2));
}
#endif

TEST(Memo, LinesOfAnyLengthShowAndTakeKeysWhileTheListKeepsEveryByte)
{
    TMemoOnForm onForm(ssBoth);
    TMemo* memo = onForm.Memo;
    const std::string huge(50 * 1024 * 1024, 'A');
    memo->Lines().Add("[Morvo54.MorvoPlayerList]");
    memo->Lines().Add("Player=(Name=\"" + huge + "\")");
    for (int i = 0; i < 3000; ++i)
        memo->Lines().Add(std::string(60000, static_cast<char>('a' + i % 26)));
    memo->SetFocus();
    WindowHarness::ProcessPaints();

    TBitmap picture;
    WindowHarness::Render(memo, picture);
    EXPECT_TRUE(HasText(picture, 4, 20));
    WindowHarness::Wheel(memo, 10);
    // The keys hand the box to the editor, which holds the lines as the box shows them.
    for (WORD key : {WORD('X'), WORD(VK_RETURN)})
        WindowHarness::KeyPress(memo, key);
    WindowHarness::ProcessPaints();
    WindowHarness::Render(memo, picture);
    EXPECT_TRUE(HasText(picture, 4, 20));

    EXPECT_EQ(memo->Lines().Count(), 3002u);
    EXPECT_EQ(memo->Lines().Strings(1).size(), huge.size() + 16);
    EXPECT_EQ(memo->Lines().Strings(3001).size(), 60000u);
}

// The memo takes no Tab and no Alt with a letter, before and after the user moved in it (which
// hands the box to the editor on some platforms): Tab moves the focus to the next box, Shift+Tab
// back, and Alt+C types nothing.
TEST(Memo, TabMovesTheFocusOnAndNeitherTabNorAltLettersTypeAnything)
{
    TMemoOnForm onForm(ssBoth);
    TMemo* first = onForm.Memo;
    auto* second = new TMemo(&onForm.Form);
    second->SetParent(&onForm.Form);
    second->SetBounds(0, 130, 300, 120);
    first->Lines().Add("[Morvo54.MorvoConfigs]");
    first->Lines().Add("ServerName=Morvo");
    WindowHarness::ProcessPaints();

    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "after a movement key" : "on the fresh box");
        first->SetFocus();
        if (moved)
            WindowHarness::KeyPress(first, VK_DOWN);
        const std::string shown = WindowHarness::AccessibleText(first);
        ASSERT_NE(shown.find("ServerName=Morvo"), std::string::npos);

        WindowHarness::KeyPress(first, 'C', ssAlt);
        EXPECT_TRUE(first->Focused());
        WindowHarness::KeyPress(first, VK_TAB);
        EXPECT_TRUE(second->Focused());
        WindowHarness::KeyPress(second, VK_TAB, ssShift);
        EXPECT_TRUE(first->Focused());
        EXPECT_EQ(WindowHarness::AccessibleText(first), shown);
    }
}
