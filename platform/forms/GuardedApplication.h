#pragma once
// The program's application object: an error that escapes an event handler, a timer or a posted
// call is caught where Qt delivers it, traced with its source, shown once in an error box, and the
// program goes on.
#include <QApplication>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    // The instance, or null when the application is no GuardedApplication.
    static GuardedApplication* Instance();

    // On by default; off, errors pass on to the caller of the delivery (tests that expect them).
    bool Guarding() const { return guarding_; }
    void SetGuarding(bool on) { guarding_ = on; }

    // Where trace lines go: (where it was delivered, error text). Standard error unless set.
    using TraceSink = std::function<void(const std::string& where, const std::string& text)>;
    void SetTraceSink(TraceSink sink) { trace_ = std::move(sink); }

    // Traces the error and shows it in an error box. A text that was shown already, or an error
    // that escapes while a box of the guard is open, is traced only.
    void Report(const std::string& where, const std::exception_ptr& error);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    bool guarding_ = true;
    bool showing_ = false;
    std::vector<std::string> shown_;
    TraceSink trace_;
};

}  // namespace platform
