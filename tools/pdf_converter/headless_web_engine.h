#pragma once
// Qt WebEngine without a display, for the programs that print with it: the
// offscreen platform unless another is asked for, and as root (a build, a
// test) without Chromium's sandbox, which will not run as root. Called
// before the application object is made.

#include <QCoreApplication>
#include <QtGlobal>

#include <unistd.h>

namespace lumo {

inline void PrepareHeadlessWebEngine()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

} // namespace lumo
