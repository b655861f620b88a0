// The Qt headers the Qt targets precompile. The keyword macros "signals" and "slots" go again: sources that
// include no Qt header use those words as names.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QWidget>

#undef signals
#undef slots
