#pragma once
// One kind of exchange of a method page on its own request list: open the connection, put in the
// requests, start the exchange and expect its completion; a start that fails shows
// "error_during_connection" and traces under the page's label.
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Variant;
}

namespace runtime {
class DTMContext;
class RequestList;
struct ExchangeFailure;
}  // namespace runtime

namespace tolvane {

class MethodCompletions;

struct ExchangeRequest {
    std::string group;  // group key of the object, ending in "/"
    bool write = false;
};

struct ExchangeOptions {
    bool first = true;
    bool second = true;
};

class MethodExchange {
public:
    MethodExchange();
    ~MethodExchange();
    MethodExchange(const MethodExchange&) = delete;
    MethodExchange& operator=(const MethodExchange&) = delete;

    void Init(runtime::DTMContext& context);
    void Release();

    // False when the exchange could not be started (the user has been told); so too when one of its
    // requests cannot be built, and then none is sent.
    bool Run(runtime::DTMContext& context, const std::vector<ExchangeRequest>& requests,
             ExchangeOptions options, const std::string& traceLabel,
             const std::shared_ptr<MethodCompletions>& completions);
    // True when every one of `requests` can be built; else nothing is sent and the person is told which
    // cannot and why. Run checks its own requests so; a step that sends more exchanges checks them all first.
    static bool AllBuild(runtime::DTMContext& context, const std::vector<ExchangeRequest>& requests);
    // Drops the requests and the connection; a running exchange may still complete.
    void Close();
    bool Owns(const std::string& invokeId) const;
    // The finished exchange (its completion's `extra`) failed, or the device refused or did not
    // answer one of its requests.
    bool Refused(const platform::Variant& extra) const;
    // Tells the person why a refused exchange failed: a request that could not be built reached no
    // device and is named with its reason; anything else is an error of the communication.
    void ShowRefusal(runtime::DTMContext& context, const platform::Variant& extra) const;

private:
    // Names each value whose request could not be built, with its reason: nothing was sent.
    static void ShowUnbuilt(runtime::DTMContext& context,
                            const std::vector<runtime::ExchangeFailure>& unbuilt);

    std::unique_ptr<runtime::RequestList> list_;
};

}  // namespace tolvane
