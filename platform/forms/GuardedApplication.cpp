/*
 * Catches exceptions where Qt delivers an event and turns them into a trace line and an error box,
 * so the event loop can go on. notify() passes the exception with a description of the delivery to
 * Report(), which traces every error but opens at most one box for each text. The flag showing_
 * and the list shown_ decide whether a box opens.
 */
#include "platform/forms/GuardedApplication.h"

#include <QEvent>
#include <algorithm>
#include <iostream>

#include "platform/core/FlagGuard.h"
#include "platform/core/IMessageBox.h"
#include "platform/core/Services.h"
#include "platform/core/VbError.h"

namespace platform {

namespace {

struct ErrorTexts {
    std::string trace;  // number, source and description
    std::string box;
};

// Rethrows the stored exception to choose the texts by its type, so `error` must hold one. A
// VbError 35601 from "lvwA" is traced as "Error 35601 (lvwA): ..." and boxed as "Internal Error at
// lvwA"; `where` stands in only when the source is empty.
ErrorTexts Describe(const std::string& where, const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const VbError& e) {
        const std::string number = std::to_string(e.Number());
        return {"Error " + number + " (" + e.Source() + "): " + e.Description(),
                "Internal Error at " + (e.Source().empty() ? where : e.Source()) + "\r\n#" + number + ": " +
                    e.Description()};
    } catch (const std::exception& e) {
        return {std::string("Error: ") + e.what(), "Internal Error at " + where + "\r\n#0: " + e.what()};
    } catch (...) {
        return {"Error of unknown kind", "Internal Error at " + where};
    }
}

std::string WhereDelivered(const QObject* receiver, const QEvent* event)
{
    std::string where = receiver ? receiver->metaObject()->className() : "no receiver";
    if (receiver && !receiver->objectName().isEmpty())
        where += " \"" + receiver->objectName().toStdString() + "\"";
    return where + ", event " + std::to_string(event ? static_cast<int>(event->type()) : 0);
}

}  // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

GuardedApplication* GuardedApplication::Instance()
{
    return dynamic_cast<GuardedApplication*>(QCoreApplication::instance());
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    if (!guarding_) return QApplication::notify(receiver, event);
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        Report(WhereDelivered(receiver, event), std::current_exception());
        // Tells Qt that the event was not handled.
        return false;
    }
}

void GuardedApplication::Report(const std::string& where, const std::exception_ptr& error)
{
    const ErrorTexts texts = Describe(where, error);
    if (trace_)
        trace_(where, texts.trace);
    else
        std::cerr << "corvex: error escaped to " << where << ": " << texts.trace << "\n";
    // A text skipped because a box is open is not recorded, so it can still get its own box later.
    if (showing_ || std::find(shown_.begin(), shown_.end(), texts.box) != shown_.end()) return;
    // Recorded before the box opens, so a text whose box fails is not tried again.
    shown_.push_back(texts.box);
    try {
        const FlagGuard showing(showing_);
        Services::Current().MessageBox().Show(texts.box, vbOKOnly | vbCritical);
    } catch (...) {
        // without a message box service the trace line is all there is
    }
}

}  // namespace platform
