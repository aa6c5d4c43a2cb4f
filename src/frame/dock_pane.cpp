/*
 * Holds the fixed table of panes and builds a dock from one of its rows. Each dock is confined to
 * the left area and starts hidden, with an empty placeholder inside until setDialog() puts the
 * real dialog in its place.
 */
#include "dock_pane.h"

#include "app/app_state.h"

namespace lumo {

namespace {
constexpr PaneSpec kPanes[] = {
    {"CHanZiTiePane", 604, "学习拼音", ModeDialogue, true},
    {"COutlinePane", 605, "拼音一览", -1, true},
    {"CHanZiPane", 606, "学习汉字", -1, true},
    {"CTestPane", 607, "目录", ModeSentenceLearning, true},
    {"CHanZiVoicePane", 610, "", ModeVoice, false},
    {"CMainPlaylistPane", 611, "", ModeCatalogue, false},
    {"CWordExercisePane", 612, "", ModeWordExercise, false},
    {"CSentenceExercisePane", 613, "", ModeSentenceExercise, false},
    {"CCreateScriptPane", 615, "", ModeScript, false},
};
} // namespace

std::span<const PaneSpec> paneTable()
{
    return kPanes;
}

DockPane::DockPane(const PaneSpec& info, QWidget* parent)
    : QDockWidget(QString::fromUtf8(info.caption), parent), info_(info)
{
    setObjectName(QString::fromLatin1(info.className));
    setAllowedAreas(Qt::LeftDockWidgetArea);
    DockWidgetFeatures features = DockWidgetMovable;
    if (info.closable)
        features |= DockWidgetClosable;
    setFeatures(features);
    auto* placeholder = new QWidget(this);
    // The placeholder's object name is derived from the pane's: "CTestPane" gives "CTestDlg".
    placeholder->setObjectName(QString::fromLatin1(info.className).replace(QLatin1String("Pane"), QLatin1String("Dlg")));
    setWidget(placeholder);
    hide();
}

void DockPane::setDialog(QWidget* dialog)
{
    QWidget* old = widget();
    setWidget(dialog);
    // Setting the same dialog again must not delete it. Deletion waits for the event loop, so a
    // dialog may be replaced from within its own code.
    if (old && old != dialog)
        old->deleteLater();
}

} // namespace lumo
