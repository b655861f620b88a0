/*
 * Declares a hostable control whose public properties form a thin layer over stored state. The
 * text setters for captions, values and row tool tips forward to three private helpers with a
 * fixed row index, while the matching getters read the strings in rows_ and not the labels. Links,
 * picture paths, device state, column width and the tool tip switch likewise have fields of their
 * own, which their getters return directly. The lifecycle overrides connect the control to its
 * form and property bag, and the private helpers fit texts, arrange columns and build tool tips.
 */
#pragma once
// The headline pane: device picture, up to four device-state symbols, six identity rows (caption and
// value, in two halves) and the company picture. Texts wider than the column width are shortened with
// "..." and then carry their full wording as tool tip; the pictures may carry links that open through
// the restricted shell open.
#include <array>
#include <memory>
#include <string>

#include "platform/forms/UserControl.h"
#include "platform/html/IHtmlHostedObject.h"
#include "wayfell/frame/IPrivateStdHeadline.h"
#include "wayfell/panes/PaneSite.h"

namespace platform {
class Image;
class ImageList;
class Label;
}  // namespace platform

namespace wayfell {

// A forward declaration is enough because the header holds the dictionary only through a
// shared_ptr; code that uses its members needs the full type.
class clsCompDictionary;

// Inheriting enable_shared_from_this means an instance has to be owned by a shared_ptr before
// shared_from_this() can work. Create() and Make() ensure this, whereas a stack object or a call
// from inside the constructor would have no owner to share.
class ctlHeadline : public platform::UserControl,
                    public platform::IHtmlHostedObject,
                    public IPrivateStdHeadline,
                    public std::enable_shared_from_this<ctlHeadline> {
public:
    // The three strings below are the control's COM identity. Documents and clients find the class
    // by them, so changing one cuts off whatever still uses the old value.
    static constexpr const char* kProgId = "Wayfell.ctlHeadline";
    static constexpr const char* kClsid = "{129B1B1A-08AB-4511-B94A-31C240ADA30C}";
    static constexpr const char* kIid = "{EF56DD5E-7489-4624-B91E-D8B65C697354}";
    // Sizes rows_. The accessors below use the literal indexes 0 to 5, so a smaller value would
    // leave rows_[5] outside the array.
    static constexpr int kRows = 6;
    static constexpr int kSymbols = 4;
    // The font size bound: larger fonts are shown at this size, so the rows stay inside the strip.
    static constexpr double kLargestFontSize = 10.0;

    ctlHeadline();
    // Create() and Make() both build a new instance on each call and differ only in the base type
    // they hand out: a Control for the form side, a COM object pointer for the other.
    static std::shared_ptr<platform::Control> Create() { return std::make_shared<ctlHeadline>(); }
    static platform::ComObjectPtr Make() { return std::make_shared<ctlHeadline>(); }

    void SetContainerDocument(const std::shared_ptr<platform::HtmlDocument>& document) override;

    // --- IPrivateStdHeadline ---
    void SetVisible(bool value) override;
    bool Visible() override;
    void SetDeviceIconVisible(bool value) override;
    bool DeviceIconVisible() override;
    // Row indexes in these accessors count from zero. Each group of six methods must keep one
    // index throughout, or a caption would be set in one row and read back from another.
    void SetDeviceTypeNameLabel(const std::string& v) override { SetCaptionText(0, v); }
    // Returns the stored caption, so a caller reads the full wording even while the label shows a
    // shortened one.
    std::string DeviceTypeNameLabel() override { return rows_[0].caption; }
    void SetDeviceTypeName(const std::string& v) override { SetValueText(0, v); }
    std::string DeviceTypeName() override { return rows_[0].value; }
    void SetDeviceTypeNameToolTip(const std::string& v) override { SetRowToolTip(0, v); }
    std::string DeviceTypeNameToolTip() override { return rows_[0].toolTip; }
    void SetDeviceTypeLabelsVisible(bool value) override;
    bool DeviceTypeLabelsVisible() override;
    void SetDescriptionLabel(const std::string& v) override { SetCaptionText(1, v); }
    std::string DescriptionLabel() override { return rows_[1].caption; }
    void SetDescription(const std::string& v) override { SetValueText(1, v); }
    std::string Description() override { return rows_[1].value; }
    void SetDescriptionToolTip(const std::string& v) override { SetRowToolTip(1, v); }
    std::string DescriptionToolTip() override { return rows_[1].toolTip; }
    void SetPVLabel(const std::string& v) override { SetCaptionText(2, v); }
    std::string PVLabel() override { return rows_[2].caption; }
    void SetPV(const std::string& v) override { SetValueText(2, v); }
    std::string PV() override { return rows_[2].value; }
    void SetPVToolTip(const std::string& v) override { SetRowToolTip(2, v); }
    std::string PVToolTip() override { return rows_[2].toolTip; }
    void SetDeviceVersionLabel(const std::string& v) override { SetCaptionText(3, v); }
    std::string DeviceVersionLabel() override { return rows_[3].caption; }
    void SetDeviceVersion(const std::string& v) override { SetValueText(3, v); }
    std::string DeviceVersion() override { return rows_[3].value; }
    void SetDeviceVersionToolTip(const std::string& v) override { SetRowToolTip(3, v); }
    std::string DeviceVersionToolTip() override { return rows_[3].toolTip; }
    void SetDeviceVendorNameLabel(const std::string& v) override { SetCaptionText(4, v); }
    std::string DeviceVendorNameLabel() override { return rows_[4].caption; }
    void SetDeviceVendorName(const std::string& v) override { SetValueText(4, v); }
    std::string DeviceVendorName() override { return rows_[4].value; }
    void SetDeviceVendorNameToolTip(const std::string& v) override { SetRowToolTip(4, v); }
    std::string DeviceVendorNameToolTip() override { return rows_[4].toolTip; }
    // The name counts from one but the index from zero: Param6 is the last row, rows_[5], which
    // CaptionLabel(6) and ValueLabel(6) address.
    void SetParam6Label(const std::string& v) override { SetCaptionText(5, v); }
    std::string Param6Label() override { return rows_[5].caption; }
    void SetParam6(const std::string& v) override { SetValueText(5, v); }
    std::string Param6() override { return rows_[5].value; }
    void SetParam6ToolTip(const std::string& v) override { SetRowToolTip(5, v); }
    std::string Param6ToolTip() override { return rows_[5].toolTip; }
    void SetDeviceState(DeviceStateConstants value) override;
    DeviceStateConstants DeviceState() override { return deviceState_; }
    void SetDeviceStateToolTip(StateSymbolConstants stateSymbolIndex, const std::string& value) override;
    std::string DeviceStateToolTip(StateSymbolConstants stateSymbolIndex) override;
    void SetDeviceStateVisible(StateSymbolConstants stateSymbolIndex, bool value) override;
    bool DeviceStateVisible(StateSymbolConstants stateSymbolIndex) override;
    void SetDeviceLink(const std::string& value) override;
    // Hands back the link as held in the field; LinkPath() derives a path separately and, being
    // const, leaves the field as it is.
    std::string DeviceLink() override { return deviceLink_; }
    void SetCompanyLink(const std::string& value) override;
    std::string CompanyLink() override { return companyLink_; }
    void SetDeviceIcon(const std::string& value) override;
    std::string DeviceIcon() override { return deviceIcon_; }
    void SetCompanyIcon(const std::string& value) override;
    std::string CompanyIcon() override { return companyIcon_; }
    void SetCompanyIconVisible(bool value) override;
    bool CompanyIconVisible() override;
    void SetBackColor(platform::OleColor value) override;
    // The Control:: qualifier is essential: an unqualified BackColor() would call this override
    // again and recurse without end. Font() below needs it for the same reason.
    platform::OleColor BackColor() override { return Control::BackColor(); }
    void SetTextColumnWidth(float value) override;
    float TextColumnWidth() override { return textColumnWidth_; }
    void SetToolTipsEnabled(bool value) override;
    bool ToolTipsEnabled() override { return toolTipsEnabled_; }
    void SymmetricInView() override;
    void SetFont(const platform::FontSpec& font) override;
    platform::FontSpec Font() override { return Control::Font(); }

    // --- _ctlHeadline and library-internal ---
    // The default texts in the language of the dictionary; texts that still show the defaults of the
    // language before take the new ones.
    void PublishLanguage(std::shared_ptr<clsCompDictionary>& CompDictionary);
    platform::OleColor LabelForeColor() const { return labelForeColor_; }
    void SetLabelForeColor(platform::OleColor color);
    void SetFrameVisible(bool visible);
    bool FrameVisible() const;
    // A click on the device or company picture.
    void ClickDevicePicture();
    void ClickCompanyPicture();

    // --- elements, for tests ---
    platform::Label& CaptionLabel(int row) const;  // row 1-6
    // Counts from one, unlike the private row helpers: ValueLabel(1) belongs to rows_[0] and
    // ValueLabel(6) to rows_[5]. Although the method is const, the label it returns can be changed
    // by the caller.
    platform::Label& ValueLabel(int row) const;
    // Also counts from one, so symbol 1 pairs with symbolToolTips_[0] and symbol 4 with
    // symbolToolTips_[3].
    platform::Image& Symbol(int index) const;  // 1-4
    platform::Image& imgDevice() const;
    platform::Image& imgCompany() const;
    void ArrangeColumns();

protected:
    const platform::FormTable& Form() const override;
    void Initialize() override;
    void InitProperties() override;
    // Reads what WriteProperties() stores, so a property name or default changed in one has to
    // change in the other, or saved settings are lost on loading.
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;
    void Show() override;
    void Hide() override;
    void Resize() override;
    void Terminate() override;

private:
    // Full wording of one row, kept apart from its labels. A shortened label no longer contains
    // the whole text, so a new fit after a change of font or column width has to start from here.
    struct RowTexts {
        std::string caption;
        std::string value;
        std::string toolTip;
    };

    // Takes no language argument, so the result depends on the object's state at the time of the
    // call. Old defaults needed for a comparison must be fetched before the language changes.
    std::string DefaultText(const char* member);
    RowTexts DefaultRow(int row);
    void SetCaptionText(int row, const std::string& text);
    void SetValueText(int row, const std::string& text);
    void SetRowToolTip(int row, const std::string& text);
    float FitLabel(platform::Label& label, const std::string& text, float minimum, float maximum);
    // Positions are 16-bit whole numbers while FitLabel() works in float, so fractions of a width
    // do not survive here and an edge must stay within -32768 to 32767.
    int16_t ArrangeColumn(bool captions, int firstRow, int16_t left);
    void MakeToolTip(const std::string& full, const std::string& rowToolTip, platform::Label& label);
    void RefreshToolTips();
    void ShowDeviceState(int32_t state);
    void RefreshSymbolToolTips();
    static int CheckSymbol(StateSymbolConstants index);
    std::string LinkPath(const std::string& link) const;
    // The non-const reference lets one method serve both deviceLink_ and companyLink_. Field,
    // picture and key must belong to the same link, since nothing in the signature ties them
    // together.
    void SetLink(std::string& stored, platform::Image& picture, const std::string& link, const char* key);
    void OpenLink(const std::string& link);
    void LoadDeviceIcon(const std::string& path);
    void LoadCompanyIcon(const std::string& path);
    void FitPictureHeight(platform::Image& picture);
    void PlaceCompanyIcon();
    // Gives the link itself as tip, or an empty string while tool tips are off. The result is a
    // copy made at the time of the call, so tips already assigned stay unchanged when
    // toolTipsEnabled_ flips and have to be set again.
    std::string PictureTip(const std::string& link) const { return toolTipsEnabled_ ? link : std::string(); }

    PaneSite site_;
    std::shared_ptr<clsCompDictionary> dictionary_;
    std::array<RowTexts, kRows> rows_{};
    std::array<std::string, kSymbols> symbolToolTips_{};
    // Members are destroyed in reverse order of declaration, so the connections go before site_,
    // dictionary_, rows_ and symbolToolTips_. Moving this field above them would reverse that.
    std::vector<platform::ScopedConnection> connections_;
    std::string deviceLink_;
    std::string companyLink_;
    std::string deviceIcon_;
    std::string companyIcon_;
    // Zero until a width is set or loaded, so layout code can meet 0 on a new control.
    float textColumnWidth_ = 0;
    platform::OleColor labelForeColor_ = platform::vbWindowText;
    DeviceStateConstants deviceState_ = dscNone;
    bool toolTipsEnabled_ = true;
    bool loading_ = false;
};

}  // namespace wayfell
