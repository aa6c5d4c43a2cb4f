/*
 * Builds a hidden pane for the left dock area with an empty placeholder widget, which setDialog
 * later replaces with the real dialog.
 */
#include "dock_pane.h"

namespace lumo {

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
    placeholder->setObjectName(QString::fromLatin1(info.className).replace(QLatin1String("Pane"), QLatin1String("Dlg")));
    setWidget(placeholder);
    hide();
}

void DockPane::setDialog(QWidget* dialog)
{
    QWidget* old = widget();
    setWidget(dialog);
    // Deleted from the event loop, so an old dialog still handling an event stays valid until
    // then; setting the same dialog again keeps it.
    if (old && old != dialog)
        old->deleteLater();
}

} // namespace lumo
