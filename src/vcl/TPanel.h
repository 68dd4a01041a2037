#pragma once
// A container with a raised one-pixel bevel; aligned children share the area inside the bevel.

#include "vcl/TCanvas.h"
#include "vcl/TWinControl.h"

#include <memory>
#include <string>
#include <string_view>

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* AOwner);
    ~TPanel() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(std::string_view value);

    static constexpr int BevelWidth = 1;

    // The panel's face, drawn in its font over its colour: the raised bevel along its edges and
    // the caption centred, shown as it is ("&" is no accelerator mark).
    TCanvas* Canvas() const { return FCanvas.get(); }
    void Paint();

    bool ReadProperty(std::string_view name, const TPropertyValue& value, const TFormReader& reader) override;

protected:
    TRect AlignRect() const override;
    void FontChanged() override;

private:
    std::string FCaption;
    std::unique_ptr<TCanvas> FCanvas;
};
