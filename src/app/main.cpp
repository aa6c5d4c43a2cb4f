#include "app/lumo_hanzi_app.h"
#include "app/single_instance.h"
#include "app/termination_signals.h"
#include "app/window_identity.h"
#include "features/character_game/ui/game_dialog.h"
#include "features/test_papers/ui/test_paper_panel.h"
#include "shell/ui/main_frame.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// --help and --version are answered before anything needs a display.
// Returns true when one was asked for.
bool answeredOption(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--version") || !std::strcmp(argv[i], "-v")) {
            std::printf("LumoHanZi %s\n", LUMO_VERSION);
            return true;
        }
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::printf("usage: LumoHanZi [--help] [--version] [Qt options]\n"
                        "Starts the program's window: English speaking practice and Chinese characters.\n"
                        "The pupil's files are kept in the pupil's own data folders; a copy of the program\n"
                        "in a folder of its own keeps them beside itself.\n"
                        "Exit status: 0 when the window was closed, 1 when the program could not start.\n");
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (answeredOption(argc, argv))
        return 0;
    // The dictionary window's web engine shares its graphics context; as the
    // superuser its renderer cannot sandbox itself and would not start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The test pages' option links; known before the web engine starts.
    lumo::RegisterAnswerScheme();
    lumo::RegisterCellScheme();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LumoHanZi"));
    lumo::ApplyDesktopIdentity(QCoreApplication::applicationDirPath());

    // The program's data beside the executable (the build, a copy that may be
    // written) or installed; the pupil's files in the pupil's home otherwise.
    const lumo::AppRoots roots = lumo::FindRoots(QCoreApplication::applicationDirPath());
    // The pupil's files: one program at a time writes them.
    lumo::SingleInstance instance(QFileInfo(lumo::AppPaths(roots).at(lumo::PathId::UiSettingsFile)).absolutePath());
    const auto claim = instance.claim();
    if (claim == lumo::SingleInstance::Claim::OtherRuns) {
        QTextStream(stderr) << "LumoHanZi already runs on this data folder; its window comes to the front.\n";
        return instance.askFirstToShow() ? 0 : 1;
    }
    lumo::CLumoHanZiApp lumo;
    if (claim == lumo::SingleInstance::Claim::CannotWrite) {
        // The pupil can still read, listen and practise; saving fails with
        // its own notices.
        QTextStream(stderr) << instance.problem() << '\n';
        lumo.addStartNotice(instance.problem());
    }
    if (!lumo.initialise(roots))
        return 1;
    instance.setShowHandler([&lumo] {
        lumo::CMainFrame* frame = lumo.frame();
        if (frame->isMinimized())
            frame->showNormal();
        frame->show();
        frame->raise();
        frame->activateWindow();
    });
    lumo::TerminationSignals stopSignals([&lumo] {
        // Asked to end (the session closes): a problem at exit is written
        // to the error output, no dialog waits for a pupil who is not there.
        lumo.setExitProblemHandler([](const QString&) {});
        lumo.frame()->close();
    });
    return app.exec();
}
