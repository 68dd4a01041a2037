#include "vcl/TScrollBox.h"

#include "vcl/qt/Peer.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>

namespace {

// A frameless scroll area that lets its parent show through: the box's children stand on its
// content widget, which scroll bars move through the view.
class TScrollAreaPeer : public TWinWidgetPeer<TScrollBoxPeer> {
public:
    TScrollAreaPeer() : TWinWidgetPeer(new QScrollArea), FContent(new QWidget)
    {
        auto* area = static_cast<QScrollArea*>(Widget());
        area->setFrameShape(QFrame::NoFrame);
        area->setAutoFillBackground(false);
        area->viewport()->setAutoFillBackground(false);
        FContent->setAutoFillBackground(false);
        area->setWidget(FContent);
    }

    QWidget* ChildHost() const override { return FContent.data(); }

    void SetContentSize(int width, int height) override
    {
        if (FContent)
            FContent->resize(width, height);
    }

private:
    QPointer<QWidget> FContent;
};

} // namespace

int ScrollBarExtent()
{
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

std::unique_ptr<TScrollBoxPeer> MakeScrollBoxPeer(TScrollBox&)
{
    return std::make_unique<TScrollAreaPeer>();
}
