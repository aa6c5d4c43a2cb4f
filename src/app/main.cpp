#include "app/lumo_hanzi_app.h"
#include "app/termination_signals.h"
#include "shell/ui/main_frame.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LumoHanZi"));
    QApplication::setDesktopFileName(QStringLiteral("乐沐英语口语学习软件"));

    lumo::CLumoHanZiApp lumo;
    // The data folder lies beside the executable.
    if (!lumo.initialise(QCoreApplication::applicationDirPath()))
        return 1;
    lumo::TerminationSignals stopSignals([&lumo] { lumo.frame()->close(); });
    return app.exec();
}
