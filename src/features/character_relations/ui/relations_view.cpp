#include "features/character_relations/ui/relations_view.h"

#include <QScrollBar>

namespace lumo {

RelationsView::RelationsView(double scaleY, QWidget* parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("relationsView"));
    setOpenLinks(false);
    QFont f = font();
    f.setPointSizeF(std::max(10.0, 14.0 * scaleY));
    setFont(f);
}

void RelationsView::showPage(const QString& html)
{
    // The pupil keeps their place while the page follows their typing.
    const int at = verticalScrollBar()->value();
    setHtml(html);
    verticalScrollBar()->setValue(at);
}

} // namespace lumo
