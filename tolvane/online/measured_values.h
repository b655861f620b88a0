#pragma once
// The trend of two measured values (function 40): the user picks a process value for each curve
// and presses Start; the window then reads them back to back, draws a point per curve and reading,
// shows the latest values with their units and, when asked, appends each reading to a data file.
#include <array>
#include <memory>
#include <string>

#include "tolvane/online/OnlineWindow.h"

namespace tolvane {

class ctlTrendChart;

class measured_values : public OnlineWindow {
public:
    static constexpr const char* kProgId = "Tolvane.measured_values";
    static constexpr const char* kClsid = "{A47F3C19-5D62-4B8E-9E01-7C3B28D6F4A5}";

    measured_values();
    static platform::ComObjectPtr Make() { return std::make_shared<measured_values>(); }

    // The buttons and switches, as their clicks run them.
    void cmdStartStop_Click();
    void cmdDeleteTrend_Click();
    void chkAddValuesToFile_Click();
    void cmdSelectFile_Click();
    void ApplyCurveVisibility();

    bool Reading() const { return idle_ == 0; }
    ctlTrendChart& Trend();
    double Maximum(int curve) const { return maximum_[static_cast<size_t>(curve)]; }
    double Minimum(int curve) const { return minimum_[static_cast<size_t>(curve)]; }
    // --- IPrivateGUIWholeFrame ---
    // Down to the height where the chart keeps its least height.
    platform::Twips LeastHeight() const override;
    // Down to the width where the value box keeps its units whole and a gap to the panel's edge.
    platform::Twips LeastWidth() const override;

    // The data file in use (the element's path, or our default for the Windows default).
    std::string DataFilePath() const;

protected:
    const platform::FormTable& Form() const override;
    void Initialize() override;
    void InitControls() override;
    void InitLanguageDependedControls(int32_t languageId) override;
    void OwnColors() override;
    void PlaceControls() override;
    void Completed(const std::string& invokeId, bool good) override;
    std::string CheckElementTag() const override;
    void Dropped(const std::string& invokeId) override;
    void Disconnected() override;
    void ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>& element) override;
    void Terminate() override;

private:
    void ConnectEvents();
    void Start();
    void Stop();
    void ToStopped(bool clearValues);
    void PlaceTrend();
    // How much the window is shorter than its design, as far as the chart can give it up.
    platform::Twips ShortBy() const;
    void RaiseRowsBelowChart();
    void NarrowRightColumn();
    void ShowReading();
    void ShowCurveValue(int curve, const std::string& unitLabel);
    // The unit of each chosen value above the chart, also before the first reading.
    void ShowCurveUnits();
    void UpdateAutoScale(int curve);
    // Asks before a foreign file is emptied and picks the file of this run; the switch goes off when the
    // user declines or the path cannot take the file.
    void SettleDataFile();
    void WriteDataFileHeader();
    void AppendDataFileLine();
    void DataFileFailed(const std::string& path, const std::string& reason);
    bool DataFileOn() const;
    void SetStartCaption();
    std::shared_ptr<clsDataElement> DrawnElement(int curve) const;
    platform::Control& Ctl(const std::string& name, int index = -1);

    // The data file path's validity as the data set had it before the window showed or hid the path;
    // given back when the window goes, so that opening the window changes nothing to keep.
    std::weak_ptr<clsDataElement> pathAtOpen_;
    bool pathValidityAtOpen_ = true;
    int32_t idle_ = 1;
    bool firstReading_ = false;
    std::array<double, 2> maximum_{};
    std::array<double, 2> minimum_{};
    std::string dataFile_;  // the file of the running reading, accepted before it started
};

}  // namespace tolvane
