#pragma once
// The benchmark programs' application: made by their shared main before any benchmark runs, on
// main's stack, so it is gone before Qt's own statics at exit.
#include <QApplication>

namespace bench {

inline QApplication& Application()
{
    return *static_cast<QApplication*>(QCoreApplication::instance());
}

}  // namespace bench
