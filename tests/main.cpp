// One main for every test program: suites that show windows get a
// QApplication on the offscreen platform, the others a QCoreApplication.

#include <gtest/gtest.h>

#ifdef LUMO_TEST_ANSWER_SCHEME
#include "features/test_papers/ui/test_paper_panel.h"
#endif
#ifdef LUMO_TEST_CELL_SCHEME
#include "features/character_game/ui/game_dialog.h"
#endif
#ifdef LUMO_TEST_WIDGETS
#include <QApplication>
#else
#include <QCoreApplication>
#endif

int main(int argc, char** argv)
{
#ifdef LUMO_TEST_WIDGETS
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // for the web engine's windows
#ifdef LUMO_TEST_ANSWER_SCHEME
    lumo::RegisterAnswerScheme();
#endif
#ifdef LUMO_TEST_CELL_SCHEME
    lumo::RegisterCellScheme();
#endif
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
