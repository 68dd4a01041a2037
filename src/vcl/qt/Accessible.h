#pragma once
// What a screen reader learns of our widgets, through Qt's accessibility (AT-SPI on Linux). Each
// widget keeps only its control's role and name; Qt builds a widget's accessible object when an
// assistive technology first asks about it, so a program that nobody reads out pays for nothing
// more. Our widgets draw themselves, so Qt cannot tell what they are: the objects here say it.

#include "vcl/Types.h"

#include <QString>
#include <string_view>

class QWidget;

// Gives the widget the role and name that assistive technology reads out.
void SetWidgetAccessible(QWidget* widget, TAccessibleRole role, std::string_view name);

// A widget of a button that a screen reader can press: it presses it as a click does. A button
// without a focus of its own may stand for its window's (a message dialog's framed button): the
// reader hears that it has the focus while its window is active.
class TAccessiblePressable {
public:
    virtual void AccessiblePress() = 0;
    virtual bool AccessibleShowsFocus() const = 0;
    virtual bool AccessibleTakesFocus() const = 0;

protected:
    ~TAccessiblePressable() = default;
};

// A widget that shows text of its own that a screen reader reads (the memo's lines), as shown.
class TAccessibleTextSource {
public:
    virtual QString AccessibleText() const = 0;

protected:
    ~TAccessibleTextSource() = default;
};
