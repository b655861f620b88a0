/*
 * Abstract interface through which the headline is filled and read back. Six device rows share one
 * pattern of caption, value and tool tip, each part with its own setter and getter, so a row is
 * filled by three separate calls. Symbols, links, icons and layout are set apart from the rows. A
 * new pure virtual method here must be defined by an implementing class before that class can be
 * instantiated.
 */
#pragma once
// The headline: device rows with captions, values and tool tips, the NAMUR symbols and the pictures.
#include <string>

#include "platform/core/ITextMeasure.h"
#include "platform/forms/OleColor.h"
#include "wayfell/frame/WayfellEnums.h"

namespace wayfell {

class IPrivateStdHeadline {
public:
    // Static, so the identifier can be read from the type without an object.
    static constexpr const char* kIid = "{C81EA926-CCF6-4073-B08B-B02A6DA52C54}";

    // Virtual, so that deleting an implementation through this interface runs the destructor of
    // its own class.
    virtual ~IPrivateStdHeadline() = default;
    virtual void SetVisible(bool value) = 0;
    virtual bool Visible() = 0;
    virtual void SetDeviceIconVisible(bool value) = 0;
    virtual bool DeviceIconVisible() = 0;
    // The suffix tells the part of a row: Label is the caption, ToolTip the hint, and no suffix
    // the value, as in SetPVLabel, SetPVToolTip and SetPV.
    virtual void SetDeviceTypeNameLabel(const std::string& value) = 0;
    virtual std::string DeviceTypeNameLabel() = 0;
    virtual void SetDeviceTypeName(const std::string& value) = 0;
    virtual std::string DeviceTypeName() = 0;
    virtual void SetDeviceTypeNameToolTip(const std::string& value) = 0;
    virtual std::string DeviceTypeNameToolTip() = 0;
    virtual void SetDeviceTypeLabelsVisible(bool value) = 0;
    virtual bool DeviceTypeLabelsVisible() = 0;
    virtual void SetDescriptionLabel(const std::string& value) = 0;
    virtual std::string DescriptionLabel() = 0;
    virtual void SetDescription(const std::string& value) = 0;
    virtual std::string Description() = 0;
    virtual void SetDescriptionToolTip(const std::string& value) = 0;
    virtual std::string DescriptionToolTip() = 0;
    virtual void SetDeviceVendorNameLabel(const std::string& value) = 0;
    virtual std::string DeviceVendorNameLabel() = 0;
    virtual void SetDeviceVendorName(const std::string& value) = 0;
    virtual std::string DeviceVendorName() = 0;
    virtual void SetDeviceVendorNameToolTip(const std::string& value) = 0;
    virtual std::string DeviceVendorNameToolTip() = 0;
    virtual void SetPVLabel(const std::string& value) = 0;
    virtual std::string PVLabel() = 0;
    virtual void SetPV(const std::string& value) = 0;
    virtual std::string PV() = 0;
    virtual void SetPVToolTip(const std::string& value) = 0;
    virtual std::string PVToolTip() = 0;
    virtual void SetDeviceVersionLabel(const std::string& value) = 0;
    virtual std::string DeviceVersionLabel() = 0;
    virtual void SetDeviceVersion(const std::string& value) = 0;
    virtual std::string DeviceVersion() = 0;
    virtual void SetDeviceVersionToolTip(const std::string& value) = 0;
    virtual std::string DeviceVersionToolTip() = 0;
    virtual void SetParam6Label(const std::string& value) = 0;
    virtual std::string Param6Label() = 0;
    virtual void SetParam6(const std::string& value) = 0;
    virtual std::string Param6() = 0;
    virtual void SetParam6ToolTip(const std::string& value) = 0;
    virtual std::string Param6ToolTip() = 0;
    // The device state is one value of its own enumeration; the tool tips and visibility that
    // follow are addressed per symbol through a different one.
    virtual void SetDeviceState(DeviceStateConstants value) = 0;
    virtual DeviceStateConstants DeviceState() = 0;
    virtual void SetDeviceStateToolTip(StateSymbolConstants stateSymbolIndex, const std::string& value) = 0;
    virtual std::string DeviceStateToolTip(StateSymbolConstants stateSymbolIndex) = 0;
    virtual void SetDeviceStateVisible(StateSymbolConstants stateSymbolIndex, bool value) = 0;
    virtual bool DeviceStateVisible(StateSymbolConstants stateSymbolIndex) = 0;
    virtual void SetDeviceLink(const std::string& value) = 0;
    virtual std::string DeviceLink() = 0;
    virtual void SetCompanyLink(const std::string& value) = 0;
    virtual std::string CompanyLink() = 0;
    // Icons are passed as strings here, unlike the status bar's pictures, which are QPixmap
    // objects; showing an icon is a separate flag.
    virtual void SetDeviceIcon(const std::string& value) = 0;
    virtual std::string DeviceIcon() = 0;
    virtual void SetCompanyIcon(const std::string& value) = 0;
    virtual std::string CompanyIcon() = 0;
    virtual void SetCompanyIconVisible(bool value) = 0;
    virtual bool CompanyIconVisible() = 0;
    virtual void SetBackColor(platform::OleColor value) = 0;
    virtual platform::OleColor BackColor() = 0;
    virtual void SetTextColumnWidth(float value) = 0;
    virtual float TextColumnWidth() = 0;
    virtual void SetToolTipsEnabled(bool value) = 0;
    virtual bool ToolTipsEnabled() = 0;
    // Spreads rows 1-3 evenly over the frame height.
    virtual void SymmetricInView() = 0;
    // The font is replaced as a whole: to change one property, take the copy from Font, alter it
    // and pass it back.
    virtual void SetFont(const platform::FontSpec& font) = 0;
    virtual platform::FontSpec Font() = 0;
};

}  // namespace wayfell
