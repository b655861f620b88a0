#pragma once
// A wizard page on the method page frame that keeps device objects of its own for as long as it is
// open and exchanges them through request lists of its own, one per kind of exchange. The objects are
// defined before the page's controls are bound and removed at its exit.
#include <memory>
#include <string>
#include <vector>

#include "tolvane/methods/MethodPage.h"
#include "tolvane/methods/MethodRequest.h"
#include "tolvane/methods/PageObjects.h"

namespace runtime {
class RequestList;
}

namespace tolvane {

class CalibrationWizard : public MethodPage {
public:
    CalibrationWizard(std::string name, const platform::FormTable& form, MethodPageOptions options,
                      std::vector<PageObject> objects, int listCount);
    ~CalibrationWizard() override;

    bool Init(const std::string& invokeId, const std::string& functionCall,
              std::shared_ptr<fdt::IDtm> dtm) override;

protected:
    // The page's own set-up once its lists exist, its exit before they go, and its completions.
    virtual void InitWizard() {}
    virtual void ExitWizard() {}
    virtual void OnListFinished(int list, const platform::Variant& extra) = 0;
    virtual void CleanUpWizard() {}

    // Starts the exchange of `list`; the hourglass shows while it runs.
    bool Request(int list, const MethodRequest& request);
    // Writes the edited value; the last step shows when the device has taken it.
    void WriteAndShowLastStep(int list, const MethodRequest& request, int16_t lastStep);
    // The write's answer: the last step, or, for a write the device refused or did not answer (the
    // exchange failed, or `member` carries a communication error), the error with the step kept.
    void WriteFinished(const platform::Variant& extra, const std::string& member, int16_t lastStep);
    // The finished exchange went through, the device refused none of its requests and `element`
    // carries no communication error.
    bool Exchanged(const platform::Variant& extra, const std::string& element) const;
    void Message(const char* key) const;
    // The completions of the page's exchanges started so far are dropped.
    void DropPendingRequests();
    // Copies a value between two elements and announces it.
    void Copy(const std::string& from, const std::string& to);
    platform::Variant Value(const std::string& name) const;
    std::shared_ptr<runtime::DTMContext> SharedContext() const;

    void InitMethod() final;
    void ExitMethod() final;
    void OnRequestFinished(const std::string& invokeId, const platform::Variant& extra) final;
    void CleanUpElements() final;

private:
    PageObjects objects_;
    std::vector<std::unique_ptr<runtime::RequestList>> lists_;
    int listCount_;
    bool lastRefused_ = false;
    int16_t writingStep_ = -1;
    int16_t pendingLastStep_ = -1;
};

}  // namespace tolvane
