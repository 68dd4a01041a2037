#pragma once
// A multi-line text box that shows a line list, one line of the list on each line of the box.
// Lines are never wrapped: a long line runs on past the right edge, to be reached with the
// horizontal scroll bar, up to DisplayLimit characters; a longer line is shown cut there, with a
// mark that tells how much of it is not on view. The user may edit the text on view; what is
// typed stays in the box and does not change Lines, whose next change replaces it.
//
// A line shows as UTF-8 when all of it is valid UTF-8, else as Windows-1252.
//
// The box shows Lines as they are when the program next waits for the user: any number of
// changes in one event cost one refresh, and a hidden box costs none until it is shown. Only the
// lines in view are drawn, so a list of any length shows at once.

#include "core/LineList.h"
#include "vcl/TWinControl.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TMemoPeer;

enum class TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
using enum TScrollStyle;

class TMemo : public TWinControl {
public:
    // An empty 185 x 89 box in the window colour, without scroll bars; it takes the keyboard focus.
    explicit TMemo(TComponent* AOwner);
    ~TMemo() override;

    // The lines on view. The box follows the list's OnChange, which it keeps for itself.
    TLineList& Lines() { return FLines; }
    const TLineList& Lines() const { return FLines; }

    // Lines longer than this many characters are shown cut, so that no line, however long, slows
    // the box down; Lines, and so the saved file, keep every byte.
    static constexpr std::size_t DisplayLimit = 1000;

    // What the box shows of one line.
    struct TShownLine {
        std::string_view Text;   // its first DisplayLimit characters at most: a view into the line
        bool Utf8 = false;       // shown as UTF-8 (the whole line is valid UTF-8), else as Windows-1252
        std::size_t HiddenBytes = 0; // the bytes after the cut; 0 when all of the line is on view
    };
    // The part of line on view; the second form takes the line's coding when it is known already.
    static TShownLine ShownLine(std::string_view line);
    static TShownLine ShownLine(std::string_view line, bool utf8);
    // The mark after a cut line, in UTF-8: " … [52,428,800 more bytes in the file]" (an ellipsis).
    static std::string CutMark(std::size_t hiddenBytes);

    // The height the box needs to show this many whole lines together with its frame and scroll
    // bars, in its font.
    int HeightForLines(int count) const;

    // The scroll bars the box shows, whether or not there is anything to scroll.
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);

    bool ReadProperty(std::string_view name, const TPropertyValue& value, const TFormReader& reader) override;

protected:
    TAccessibleRole AccessibleRole() const override { return TAccessibleRole::EditableText; }

private:
    TMemoPeer& MemoPeer() const;

    TLineList FLines;
    TScrollStyle FScrollBars = ssNone;
};
