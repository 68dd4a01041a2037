/*
 * Tests TQovGradient, which fills its bounds from ColorBegin to ColorEnd across or down. The
 * fixture puts a counted 64 x 16 gradient on a maroon 200 x 100 form and grabs its pixels. The
 * grabs check the edge colours, uniform fills, and that a zero-sized or unknown-direction control
 * leaves the form showing. A paint counter shows that each property write repaints. Off Windows,
 * the tests change the module table so the unit's start-up runs without the library or its
 * GradientFill export, and they restore it afterwards.
 */
#include "components/QovGradient.h"
#include "components/QovGradientLibrary.h"
#include "vcl/TForm.h"
#include "vcl/TPanel.h"
#include "WindowHarness.h"

#include <functional>
#include <gtest/gtest.h>

#ifndef _WIN32
#include "vcl/qt/TModuleTable.h"
#endif

namespace {

// No test paints maroon, so a maroon pixel in a grab is the form showing through, not gradient
// output.
constexpr TColor Background = clMaroon;

// Counts its paints.
class TCountingGradient : public TQovGradient {
public:
    using TQovGradient::TQovGradient;
    int Paints = 0;
    // The count goes up on every call, including paints that draw nothing.
    void Paint() override
    {
        ++Paints;
        TQovGradient::Paint();
    }
};

struct QovGradientTest : testing::Test {
    TForm form{nullptr};
    // Members are initialised in declaration order, so the form exists before it becomes the
    // gradient's owner, and it frees the gradient.
    TCountingGradient* gradient = new TCountingGradient(&form);
    TBitmap picture;

    QovGradientTest()
    {
        form.SetColor(Background);
        form.SetClientWidth(200);
        form.SetClientHeight(100);
        gradient->SetParent(&form);
        // 64 columns and 16 rows are what the edge-level cases below count on.
        gradient->SetBounds(10, 10, 64, 16);
    }
    void Grab() { WindowHarness::Grab(gradient, picture); }
    bool Uniform(TColor color) const
    {
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                if (picture.Pixel(x, y) != color)
                    return false;
        // An empty grab counts as not uniform, so a test cannot pass on a picture with no pixels.
        return !picture.Empty();
    }
};

#ifndef _WIN32
// Runs the unit's start-up again on a changed module table, as a fresh program would, and puts
// everything back afterwards.
struct ModuleTableChange {
    // Finalising first frees the library, so the next start-up loads it again from the changed
    // table.
    ModuleTableChange() { FinalizeQovGradient(); }
    ~ModuleTableChange()
    {
        // Restores the library and its export before starting the unit again, so later tests find
        // GradientFillFunc pointing at GradientFill as at program start.
        TModuleTable::SetAvailable("MSIMG32.DLL", true);
        TModuleTable::AddExport("MSIMG32.DLL", "GradientFill", ExportAddress(&GradientFill));
        InitializeQovGradient();
    }
    void StartUnitAsNewProgram()
    {
        // Shut-down keeps GradientFillFunc, as the last test shows, so it is cleared here. Without
        // that, a failed lookup would leave the old pointer and look like success.
        GradientFillFunc = nullptr;
        InitializeQovGradient();
    }
};
#endif

} // namespace

TEST_F(QovGradientTest, NewControlHasItsDefaults)
{
    TQovGradient fresh(nullptr);
    EXPECT_EQ(fresh.Width(), 70);
    EXPECT_EQ(fresh.Height(), 50);
    EXPECT_EQ(fresh.ColorBegin(), clBtnFace);
    EXPECT_EQ(fresh.ColorEnd(), clGray);
    EXPECT_EQ(fresh.Gradient(), gdHorizontal);
    EXPECT_EQ(fresh.Align(), alNone);
}

TEST_F(QovGradientTest, UnitFindsGradientFillAtStartUp)
{
    EXPECT_NE(MsImgHandle, nullptr);
    EXPECT_EQ(GradientFillFunc, &GradientFill);
#ifdef _WIN32
    EXPECT_EQ(MsImgHandle, GetModuleHandleA("MSIMG32.DLL")) << "the system's own library";
#endif
}

TEST_F(QovGradientTest, BeginAndEndColoursSitAtTheirEdges)
{
    struct Case {
        const char* name;
        TGradientDirection direction;
        int firstX, firstY; // a pixel on the begin edge away from the corner
        int lastX, lastY;   // a pixel on the end edge
        int lastLevel;      // one step short of white: 63/64 (15/16) of the way
    };
    // Horizontal runs from begin on the left to end at x = 63; vertical runs from begin on top to
    // end at y = 15. The levels are 255 * 63 / 64 = 251.02, giving 251, and 255 * 15 / 16 =
    // 239.06, giving 239.
    const Case cases[] = {
        {"horizontal", gdHorizontal, 0, 15, 63, 0, 251},
        {"vertical", gdVertical, 63, 0, 0, 15, 239},
    };
    gradient->SetColorBegin(clBlack);
    gradient->SetColorEnd(clWhite);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gradient->SetGradient(c.direction);
        Grab();
        EXPECT_EQ(picture.Pixel(0, 0), clBlack);
        // A second pixel along the begin edge shows that the whole edge starts black, not just the
        // corner.
        EXPECT_EQ(picture.Pixel(c.firstX, c.firstY), clBlack);
        // Multiplying the level by 0x010101 repeats it in all three colour bytes, giving a grey.
        EXPECT_EQ(picture.Pixel(c.lastX, c.lastY), c.lastLevel * 0x010101);
    }
}

TEST_F(QovGradientTest, EqualColoursGiveAUniformFill)
{
    gradient->SetColorBegin(clNavy);
    gradient->SetColorEnd(clNavy);
    Grab();
    EXPECT_TRUE(Uniform(clNavy));
}

TEST_F(QovGradientTest, SystemColourFollowsThePaletteAtTheNextPaint)
{
    // The begin colour is still the default clBtnFace, so an end of clBtnFace makes the whole fill
    // that system colour.
    const int element = COLOR_BTNFACE;
    const DWORD original = GetSysColor(element);
    gradient->SetColorEnd(clBtnFace);
    Grab();
    EXPECT_TRUE(Uniform(static_cast<TColor>(original)));

    const DWORD green = 0x00008000;
    SetSysColors(1, &element, &green);
    Grab();
    const bool followed = Uniform(clGreen);
    // The palette is restored before the check, so a failure cannot leave the system colour green
    // for later tests.
    SetSysColors(1, &element, &original);
    EXPECT_TRUE(followed);
}

TEST_F(QovGradientTest, ZeroSizedControlPaintsNothing)
{
    auto* beside = new TQovGradient(&form);
    beside->SetParent(&form);
    // The first bounds have zero width and the second zero height, each beside the fixture's
    // gradient.
    for (const TRect bounds : {Bounds(80, 10, 0, 16), Bounds(80, 10, 64, 0)}) {
        beside->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        WindowHarness::Grab(beside, picture);
        EXPECT_TRUE(picture.Empty());
        // Painting it directly, outside any paint, is harmless too.
        beside->Paint();
    }
    WindowHarness::Grab(&form, picture);
    // The form's own pixel at the zero-sized control's place is still the background, so nothing
    // spilled out.
    EXPECT_EQ(picture.Pixel(80, 10), Background);
}

TEST_F(QovGradientTest, WritingAPropertyRepaintsEvenWithTheSameValue)
{
    form.Show();
    // Flushes the paints from showing the form, so each count starts from rest.
    WindowHarness::ProcessPaints();
    struct Case {
        const char* name;
        std::function<void()> write;
        int paints;
    };
    // The case with no write proves that no stray paint arrives by itself. That way, the counts of
    // 1 come from the writes, each of which stores the value it already had.
    const Case cases[] = {
        {"nothing written", [] {}, 0},
        {"ColorBegin", [&] { gradient->SetColorBegin(gradient->ColorBegin()); }, 1},
        {"ColorEnd", [&] { gradient->SetColorEnd(gradient->ColorEnd()); }, 1},
        {"Gradient", [&] { gradient->SetGradient(gradient->Gradient()); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gradient->Paints = 0;
        c.write();
        WindowHarness::ProcessPaints();
        EXPECT_EQ(gradient->Paints, c.paints);
    }
}

TEST_F(QovGradientTest, GoesBehindItsSiblingsOnItsFirstPaintOnly)
{
    auto* sibling = new TPanel(&form);
    sibling->SetParent(&form);
    gradient->BringToFront();
    // This makes sure the first paint really has something to move behind.
    ASSERT_EQ(form.Controls(1), gradient);

    Grab();
    EXPECT_EQ(form.Controls(0), gradient);

    // Moving the sibling to the back after the first paint must survive the next paint.
    sibling->SendToBack();
    Grab();
    EXPECT_EQ(form.Controls(0), sibling) << "a sibling sent behind later stays behind";
}

TEST_F(QovGradientTest, UnknownDirectionPaintsNothingButStillGoesToTheBack)
{
    auto* sibling = new TPanel(&form);
    sibling->SetParent(&form);
    // The sibling sits clear of the gradient's 10, 10, 64 x 16, so the grab sees only the form
    // behind.
    sibling->SetBounds(150, 50, 10, 10);
    gradient->BringToFront();

    // The value 2 is neither gdHorizontal nor gdVertical.
    gradient->SetGradient(static_cast<TGradientDirection>(2));
    Grab();
    EXPECT_TRUE(Uniform(Background));
    EXPECT_EQ(form.Controls(0), gradient);
}

// Our own module table (Linux) shows the unit on a system without the library or its export.
#ifndef _WIN32
TEST_F(QovGradientTest, MissingExportLeavesTheFunctionNullAndPaintsTheBeginColour)
{
    {
        ModuleTableChange change;
        TModuleTable::RemoveExport("MSIMG32.DLL", "GradientFill");
        change.StartUnitAsNewProgram();
        // The library is loaded but the export lookup fails, so only the function pointer is null.
        EXPECT_NE(MsImgHandle, nullptr);
        EXPECT_EQ(GradientFillFunc, nullptr);

        gradient->SetColorBegin(clNavy);
        gradient->SetColorEnd(clWhite);
        Grab();
        // Without GradientFill, the control is filled with its begin colour alone.
        EXPECT_TRUE(Uniform(clNavy));
    }
    // The change's destructor has run by here and restored the function.
    EXPECT_EQ(GradientFillFunc, &GradientFill);
}

TEST_F(QovGradientTest, MissingLibraryLeavesBothNull)
{
    ModuleTableChange change;
    TModuleTable::SetAvailable("MSIMG32.DLL", false);
    change.StartUnitAsNewProgram();
    EXPECT_EQ(MsImgHandle, nullptr);
    EXPECT_EQ(GradientFillFunc, nullptr);
    Grab();
    // The begin colour is the default clBtnFace; it is converted to RGB because the grab holds
    // plain colours, not system colour numbers.
    EXPECT_TRUE(Uniform(ColorToRGB(clBtnFace)));
}

TEST_F(QovGradientTest, ShutDownFreesTheLibraryAndKeepsTheFunction)
{
    const int loads = TModuleTable::LoadCount("MSIMG32.DLL");
    FinalizeQovGradient();
    // Shut-down gives back one load of the library, and start-up takes it again.
    EXPECT_EQ(TModuleTable::LoadCount("MSIMG32.DLL"), loads - 1);
    EXPECT_EQ(GradientFillFunc, &GradientFill);
    InitializeQovGradient();
    EXPECT_EQ(TModuleTable::LoadCount("MSIMG32.DLL"), loads);
}
#endif
