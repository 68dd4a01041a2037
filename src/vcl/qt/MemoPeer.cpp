#include "vcl/TMemo.h"

#include "core/Text.h"
#include "vcl/TApplication.h"
#include "vcl/qt/Peer.h"
#include "vcl/qt/QtConvert.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyle>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Space around the text, as the editor keeps it, so that the text stays in place when the
// editor takes over.
constexpr int TextMargin = 4;

// What the box shows of a line, as text: its part on view (TMemo::ShownLine) in its coding, without
// the CR of a separator line.
QString ShownText(const TMemo::TShownLine& line)
{
    QString text = Decode(line.Text, line.Utf8 ? TTextCoding::Utf8 : TTextCoding::Windows1252);
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

QString CutMarkText(std::size_t hiddenBytes)
{
    return QString::fromStdString(TMemo::CutMark(hiddenBytes));
}

// The keys the box leaves to its window, typing nothing: Tab and Shift+Tab move the focus on, and
// Alt with a key may press a button of the window. Ctrl+Tab is the box's own.
bool LeftToTheWindow(const QKeyEvent& event)
{
    if (event.modifiers() & Qt::ControlModifier)
        return false;
    return event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab || (event.modifiers() & Qt::AltModifier);
}

// The editor that takes over the box while the user edits its text.
class MemoEditor : public QPlainTextEdit {
protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (LeftToTheWindow(*event))
            event->ignore();
        else
            QPlainTextEdit::keyPressEvent(event);
    }
};

// How the box lays out text in its font: line height, tab stops, and the width of every
// character it met, so that the width of a line is a sum and the widest of many lines is found
// quickly.
class TTextMeasure {
public:
    void SetFont(const QFont& font)
    {
        FMetrics = QFontMetricsF(font);
        FLineHeight = std::ceil(FMetrics.height());
        FTabStop = 8 * FMetrics.averageCharWidth();
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            FByteWidths[static_cast<std::size_t>(byte)] =
                FMetrics.horizontalAdvance(ShownText({std::string_view(&c, 1), false, 0}));
        }
        FCodePointWidths.clear();
    }

    qreal LineHeight() const { return FLineHeight; }
    qreal TabStop() const { return FTabStop; }

    // The width of the part of a line on view, without its cut mark.
    qreal Width(const TMemo::TShownLine& line) const
    {
        qreal x = 0;
        ForEachCharacter(line, [&](std::size_t, std::size_t, qreal, qreal right) { x = right; return true; });
        return x;
    }

    // A piece of a line between tabs, and where it starts, in pixels from the line's start.
    struct TRun {
        std::string_view Bytes;
        qreal X = 0;
    };

    // The runs of the line's characters that reach into the pixels [from, to) of the line, so that
    // a paint draws what is on view and no more, however long the line.
    std::vector<TRun> RunsInView(const TMemo::TShownLine& line, qreal from, qreal to) const
    {
        std::vector<TRun> runs;
        const std::string_view text = line.Text;
        std::size_t runStart = 0, runEnd = 0;
        qreal runX = 0;
        bool inRun = false;
        auto endRun = [&] {
            if (inRun && runEnd > runStart)
                runs.push_back({text.substr(runStart, runEnd - runStart), runX});
            inRun = false;
        };
        ForEachCharacter(line, [&](std::size_t first, std::size_t end, qreal left, qreal right) {
            if (left >= to)
                return false;
            if (right <= from || text[first] == '\t') {
                endRun();
                return true;
            }
            if (!inRun) {
                inRun = true;
                runStart = first;
                runX = left;
            }
            runEnd = end;
            return true;
        });
        endRun();
        return runs;
    }

    qreal MarkWidth(std::size_t hiddenBytes) const { return FMetrics.horizontalAdvance(CutMarkText(hiddenBytes)); }

private:
    // Calls visit(first byte, end byte, left, right) for each character of the line in turn, until
    // it returns false; a tab reaches to the next tab stop.
    template <class TVisit>
    void ForEachCharacter(const TMemo::TShownLine& line, TVisit visit) const
    {
        qreal x = 0;
        const std::string_view text = line.Text;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const std::size_t first = i;
            const qreal left = x;
            const auto byte = static_cast<unsigned char>(text[i]);
            if (byte == '\t')
                x = (std::floor(x / FTabStop) + 1) * FTabStop;
            else if (byte < 0x80 || !line.Utf8)
                x += FByteWidths[byte];
            else
                x += CodePointWidth(text, i);
            if (!visit(first, i + 1, left, x))
                return;
        }
    }

    // The width of the UTF-8 character that starts at i, which then moves to its last byte.
    qreal CodePointWidth(std::string_view text, std::size_t& i) const
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        char32_t codePoint = lead & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length - 1;
        auto known = FCodePointWidths.find(codePoint);
        if (known == FCodePointWidths.end())
            known = FCodePointWidths.emplace(codePoint, FMetrics.horizontalAdvance(QString::fromUcs4(&codePoint, 1))).first;
        return known->second;
    }

    QFontMetricsF FMetrics{QFont()};
    std::array<qreal, 256> FByteWidths{};
    mutable std::unordered_map<char32_t, qreal> FCodePointWidths;
    qreal FLineHeight = 1;
    qreal FTabStop = 1;
};

// Draws the lines of the list that are in view, straight from the list. The first touch of the
// mouse or the keyboard hands the box to the editor (OnEdit). A screen reader reads the lines as
// the view shows them.
class LineView : public QAbstractScrollArea, public TAccessibleTextSource {
public:
    LineView()
    {
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setBackgroundRole(QPalette::Base);
        viewport()->setAutoFillBackground(true);
        viewport()->setCursor(Qt::IBeamCursor);
        horizontalScrollBar()->setSingleStep(20);
        FMeasure.SetFont(font());
    }

    // The list to show; the view shows nothing before it has one (while its memo is being made).
    void SetLines(const TLineList& lines)
    {
        FLines = &lines;
        ListChanged();
    }

    // What the view shows of line i. Whether a line is UTF-8 is decided once per line of the list,
    // since it takes a look at every byte of it.
    TMemo::TShownLine Shown(std::size_t i) const
    {
        const std::string_view line = FLines->Strings(i);
        if (FCodings.size() != FLines->Count())
            FCodings.assign(FLines->Count(), TLineCoding::Unknown);
        if (FCodings[i] == TLineCoding::Unknown)
            FCodings[i] = IsValidUtf8(line) ? TLineCoding::Utf8 : TLineCoding::Windows1252;
        return TMemo::ShownLine(line, FCodings[i] == TLineCoding::Utf8);
    }

    // The height that shows this many whole lines, with the frame and the scroll bars.
    int HeightForLines(int count) const
    {
        int height = 2 * frameWidth() + 2 * TextMargin + count * static_cast<int>(FMeasure.LineHeight());
        if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
            height += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        return height;
    }

    std::function<void(QEvent& trigger)> OnEdit;
    const TTextMeasure& Measure() const { return FMeasure; }

    // The lines as the view shows them, cut lines with their marks, one text line for each.
    QString ShownLines() const
    {
        QStringList shown;
        const std::size_t count = FLines ? FLines->Count() : 0;
        shown.reserve(static_cast<qsizetype>(count));
        for (std::size_t i = 0; i < count; ++i) {
            const TMemo::TShownLine line = Shown(i);
            shown << (line.HiddenBytes > 0 ? ShownText(line) + CutMarkText(line.HiddenBytes) : ShownText(line));
        }
        return shown.join(u'\n');
    }

    // Made when a reader first asks, and kept until the view shows a changed list.
    QString AccessibleText() const override
    {
        if (FStale)
            return ShownLines();
        if (!FAccessibleText)
            FAccessibleText = ShownLines();
        return *FAccessibleText;
    }

    // The list changed: the view catches up once the program waits again, or when it is shown,
    // and shows the new list from its top left.
    void ListChanged()
    {
        // The codings are found anew, once the list has settled (a list may grow line by line).
        FCodings.clear();
        FScrollHome = true;
        Remeasure();
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        Application->CallHandler([this] { Refresh(); });
        QAbstractScrollArea::showEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QAbstractScrollArea::resizeEvent(event);
        UpdateScrollRanges();
    }
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange) {
            FMeasure.SetFont(font());
            Remeasure();
        }
        QAbstractScrollArea::changeEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override { viewport()->update(); QAbstractScrollArea::focusInEvent(event); }
    void focusOutEvent(QFocusEvent* event) override { viewport()->update(); QAbstractScrollArea::focusOutEvent(event); }

    void paintEvent(QPaintEvent*) override
    {
        if (!FLines)
            return;
        QPainter painter(viewport());
        painter.setPen(palette().color(QPalette::Text));
        const qreal left = TextMargin - horizontalScrollBar()->value();
        const qreal lineHeight = FMeasure.LineHeight();
        QTextOption option(Qt::AlignLeft | Qt::AlignTop);
        option.setWrapMode(QTextOption::NoWrap);
        option.setTabStopDistance(FMeasure.TabStop());

        const std::size_t first = static_cast<std::size_t>(verticalScrollBar()->value());
        const std::size_t end = std::min(FLines->Count(), first + VisibleLines() + 1);
        qreal top = TextMargin;
        const QColor markColor = palette().color(QPalette::PlaceholderText);
        const qreal viewFrom = horizontalScrollBar()->value() - TextMargin;
        const qreal viewTo = viewFrom + viewport()->width();
        for (std::size_t i = first; i < end; ++i, top += lineHeight) {
            const TMemo::TShownLine line = Shown(i);
            const qreal width = FMeasure.Width(line);
            for (const TTextMeasure::TRun& run : FMeasure.RunsInView(line, viewFrom, viewTo)) {
                const QString text = ShownText({run.Bytes, line.Utf8, 0});
                painter.drawText(QRectF(left + run.X, top, viewTo - viewFrom + lineHeight, lineHeight), text, option);
            }
            // A cut line ends in a mark of another colour, which is no part of the line.
            if (line.HiddenBytes > 0) {
                const QPen textPen = painter.pen();
                painter.setPen(markColor);
                painter.drawText(QRectF(left + width, top, FMeasure.MarkWidth(line.HiddenBytes) + lineHeight, lineHeight),
                                 CutMarkText(line.HiddenBytes), option);
                painter.setPen(textPen);
            }
        }
        // The caret of a box that has just taken the focus stands before the first character.
        if (hasFocus() && first == 0)
            painter.drawLine(QPointF(left, TextMargin), QPointF(left, TextMargin + lineHeight - 1));
    }

    void mousePressEvent(QMouseEvent* event) override { Edit(*event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { Edit(*event); }
    void contextMenuEvent(QContextMenuEvent* event) override { Edit(*event); }
    void inputMethodEvent(QInputMethodEvent* event) override { Edit(*event); }
    void keyPressEvent(QKeyEvent* event) override
    {
        // A modifier alone changes nothing, as the keys left to the window do.
        const bool changesNothing = LeftToTheWindow(*event) || event->key() == Qt::Key_Shift ||
                                    event->key() == Qt::Key_Control || event->key() == Qt::Key_Alt ||
                                    event->key() == Qt::Key_Meta;
        if (changesNothing)
            QAbstractScrollArea::keyPressEvent(event);
        else
            Edit(*event);
    }

private:
    // The widest line or the line height changed: ranges and picture catch up once the program
    // waits again, or when the view is shown; a hidden view does nothing.
    void Remeasure()
    {
        FStale = true;
        if (FRefreshPosted || !isVisible())
            return;
        FRefreshPosted = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                FRefreshPosted = false;
                Application->CallHandler([this] { Refresh(); });
            },
            Qt::QueuedConnection);
    }

    void Edit(QEvent& trigger)
    {
        if (OnEdit)
            OnEdit(trigger);
    }

    std::size_t VisibleLines() const
    {
        return static_cast<std::size_t>(std::max(0.0, (viewport()->height() - TextMargin) / FMeasure.LineHeight()));
    }

    void Refresh()
    {
        if (!FStale || !FLines)
            return;
        FStale = false;
        TextShownAnew();
        FWidest = 0;
        for (std::size_t i = 0; i < FLines->Count(); ++i) {
            const TMemo::TShownLine line = Shown(i);
            const qreal mark = line.HiddenBytes > 0 ? FMeasure.MarkWidth(line.HiddenBytes) : 0;
            FWidest = std::max(FWidest, FMeasure.Width(line) + mark);
        }
        UpdateScrollRanges();
        if (FScrollHome) {
            verticalScrollBar()->setValue(0);
            horizontalScrollBar()->setValue(0);
            FScrollHome = false;
        }
        viewport()->update();
    }

    // Tells a screen reader that is listening of the new text; without one, the text is only
    // forgotten.
    void TextShownAnew()
    {
        std::optional<QString> old;
        old.swap(FAccessibleText);
        if (!QAccessible::isActive())
            return;
        QAccessibleTextUpdateEvent event(this, 0, old.value_or(QString()), AccessibleText());
        QAccessible::updateAccessibility(&event);
    }

    void UpdateScrollRanges()
    {
        const std::size_t visible = std::max<std::size_t>(1, VisibleLines());
        const std::size_t count = FLines ? FLines->Count() : 0;
        verticalScrollBar()->setRange(0, static_cast<int>(count > visible ? count - visible : 0));
        verticalScrollBar()->setPageStep(static_cast<int>(visible));
        const int contentWidth = static_cast<int>(std::ceil(FWidest)) + 2 * TextMargin;
        horizontalScrollBar()->setRange(0, std::max(0, contentWidth - viewport()->width()));
        horizontalScrollBar()->setPageStep(viewport()->width());
    }

    enum class TLineCoding : std::uint8_t { Unknown, Utf8, Windows1252 };

    const TLineList* FLines = nullptr;
    mutable std::vector<TLineCoding> FCodings; // per line of the list, found when first needed
    mutable std::optional<QString> FAccessibleText;
    TTextMeasure FMeasure;
    qreal FWidest = 0;
    bool FStale = true;
    bool FScrollHome = false;
    bool FRefreshPosted = false;
};

// The box: the line view, and the editor that takes its place while the user edits the text.
class MemoWidget : public QWidget {
public:
    explicit MemoWidget(const TMemo* memo) : FMemo(memo), FStack(new QStackedLayout(this)), FView(new LineView)
    {
        setFocusPolicy(Qt::StrongFocus);
        FStack->setContentsMargins(0, 0, 0, 0);
        FStack->addWidget(FView);
        setFocusProxy(FView);
        FView->OnEdit = [this](QEvent& trigger) { BeginEditing(trigger); };
    }

    // The memo's list changed (first once the memo is whole): the view shows it anew, in place
    // of any editor.
    void ListChanged()
    {
        if (FEditor) {
            const bool hadFocus = FEditor->hasFocus();
            setFocusProxy(FView);
            FStack->setCurrentWidget(FView);
            FEditor->deleteLater();
            FEditor = nullptr;
            if (hadFocus)
                FView->setFocus();
        }
        FView->SetLines(FMemo->Lines());
    }

    int HeightForLines(int count) const { return FView->HeightForLines(count); }

    // The box holds one text that a reader meets, under the memo's name: the view, or the editor
    // while the user edits.
    void SetAccessible(TAccessibleRole role, std::string_view name)
    {
        FName = std::string(name);
        SetWidgetAccessible(this, TAccessibleRole::Pane, {});
        SetWidgetAccessible(FView, role, name);
        if (FEditor)
            FEditor->setAccessibleName(ToQString(name));
    }

    void SetScrollBars(TScrollStyle style)
    {
        const bool horizontal = style == ssHorizontal || style == ssBoth;
        const bool vertical = style == ssVertical || style == ssBoth;
        for (QAbstractScrollArea* area : {static_cast<QAbstractScrollArea*>(FView), static_cast<QAbstractScrollArea*>(FEditor)}) {
            if (!area)
                continue;
            area->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            area->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        }
    }

private:
    // Hands the box to an editor holding the same text at the same place, and passes it the
    // click or key that started the editing.
    void BeginEditing(QEvent& trigger)
    {
        FEditor = new MemoEditor;
        FEditor->setLineWrapMode(QPlainTextEdit::NoWrap);
        FEditor->setTabChangesFocus(true);
        FEditor->setTabStopDistance(FView->Measure().TabStop());
        // The lines as the view shows them, so that the editor never holds a line longer than the
        // view does.
        FEditor->setPlainText(FView->ShownLines());
        FEditor->setAccessibleName(ToQString(FName));
        FStack->addWidget(FEditor);
        SetScrollBars(FMemo->ScrollBars());
        FEditor->verticalScrollBar()->setValue(FView->verticalScrollBar()->value());
        FEditor->horizontalScrollBar()->setValue(FView->horizontalScrollBar()->value());
        const bool hadFocus = FView->hasFocus();
        setFocusProxy(FEditor);
        FStack->setCurrentWidget(FEditor);
        if (hadFocus || trigger.type() != QEvent::KeyPress)
            FEditor->setFocus(Qt::MouseFocusReason);
        Forward(trigger);
    }

    void Forward(QEvent& trigger)
    {
        QWidget* target = FEditor->viewport();
        if (trigger.type() == QEvent::KeyPress || trigger.type() == QEvent::InputMethod)
            target = FEditor;
        if (auto* mouse = dynamic_cast<QMouseEvent*>(&trigger)) {
            QMouseEvent copy(mouse->type(), mouse->position(), mouse->scenePosition(), mouse->globalPosition(),
                             mouse->button(), mouse->buttons(), mouse->modifiers());
            QCoreApplication::sendEvent(target, &copy);
        } else if (auto* key = dynamic_cast<QKeyEvent*>(&trigger)) {
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
            QCoreApplication::sendEvent(target, &copy);
        } else if (auto* menu = dynamic_cast<QContextMenuEvent*>(&trigger)) {
            QContextMenuEvent copy(menu->reason(), menu->pos(), menu->globalPos(), menu->modifiers());
            QCoreApplication::sendEvent(target, &copy);
        } else if (auto* input = dynamic_cast<QInputMethodEvent*>(&trigger)) {
            QInputMethodEvent copy(input->preeditString(), input->attributes());
            copy.setCommitString(input->commitString(), input->replacementStart(), input->replacementLength());
            QCoreApplication::sendEvent(target, &copy);
        }
    }

    const TMemo* FMemo;
    std::string FName;
    QStackedLayout* FStack;
    LineView* FView;
    QPlainTextEdit* FEditor = nullptr;
};

// The memo's peer over its MemoWidget.
class TMemoWidgetPeer : public TWinWidgetPeer<TMemoPeer> {
public:
    explicit TMemoWidgetPeer(const TMemo* memo) : TWinWidgetPeer(new MemoWidget(memo)) {}

    void LinesChanged() override
    {
        if (MemoWidget* widget = Memo())
            widget->ListChanged();
    }

    void SetScrollBars(TScrollStyle scrollBars) override
    {
        if (MemoWidget* widget = Memo())
            widget->SetScrollBars(scrollBars);
    }

    int HeightForLines(int count) const override
    {
        const MemoWidget* widget = Memo();
        return widget ? widget->HeightForLines(count) : 0;
    }

    void SetAccessible(TAccessibleRole role, std::string_view name) override
    {
        if (MemoWidget* widget = Memo())
            widget->SetAccessible(role, name);
    }

    // The box's colour is that of its text area.
    void SetColor(TColor color) override
    {
        QWidget* widget = Widget();
        if (!widget)
            return;
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Base, ToQColor(color));
        widget->setPalette(palette);
    }

private:
    MemoWidget* Memo() const { return static_cast<MemoWidget*>(Widget()); }
};

} // namespace

std::unique_ptr<TMemoPeer> MakeMemoPeer(TMemo& memo)
{
    return std::make_unique<TMemoWidgetPeer>(&memo);
}
