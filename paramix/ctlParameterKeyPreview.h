#pragma once
// Key preview of the parameter control: sees every key of the control and of its parts before the
// part does, and lets the control swallow or change it (VB's KeyPreview of a user control).
#include <QObject>

class QEvent;
class QKeyEvent;
class QWidget;

namespace paramix {

class ctlParameter;

class ctlParameterKeyPreview : public QObject {
public:
    explicit ctlParameterKeyPreview(ctlParameter& owner) : owner_(owner) {}

    // Watches `root` and every widget below it (again after parts were added).
    void WatchTree(QWidget* root);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ForwardedByDropList(const QObject* watched, const QKeyEvent& ke) const;
    bool SeenBefore(QObject* watched, const QEvent* event);

    ctlParameter& owner_;
    const QEvent* lastEvent_ = nullptr;
    QObject* lastWatched_ = nullptr;
    unsigned long lastTimestamp_ = 0;
    bool resending_ = false;
};

}  // namespace paramix
