/*
 * Builds, searches and labels the items of the catalogue trees. An item's place is written as a
 * key: itemKey makes it by climbing the parents, and findItemByKey and ensurePath walk down again
 * one level at a time, comparing whole texts. The image index lives in a data role beside the
 * icon, and setItemImage writes both so that they agree. Problem lines carry a mark in a second
 * role, which tells them from catalogue entries.
 */
#include "catalogue_tree.h"

#include <QColor>

#include <QApplication>
#include <QStyle>

namespace lumo {

namespace {
constexpr int kImageRole = Qt::UserRole + 1;

QIcon imageIcon(int image)
{
    QStyle* style = QApplication::style();
    switch (image) {
    case ImageFolderOpen:
        return style->standardIcon(QStyle::SP_DirOpenIcon);
    case ImageLesson:
        return style->standardIcon(QStyle::SP_FileIcon);
    case ImageLessonSelected:
        return style->standardIcon(QStyle::SP_FileDialogContentsView);
    case ImageMedium:
        return style->standardIcon(QStyle::SP_DriveCDIcon);
    case ImageMediumPlaying:
        return style->standardIcon(QStyle::SP_MediaPlay);
    default:
        return style->standardIcon(QStyle::SP_DirClosedIcon);
    }
}
} // namespace

QString itemKey(const QTreeWidgetItem* item)
{
    QStringList parts;
    // Climbing starts at the item and ends at the top, so each text goes in front: "B" below "A"
    // gives "A+B". A null item gives an empty key.
    for (const QTreeWidgetItem* i = item; i; i = i->parent())
        parts.prepend(i->text(0));
    return parts.join(QLatin1Char('+'));
}

int itemImage(const QTreeWidgetItem* item)
{
    // An item whose image was never set has no value here, and toInt then gives 0, the same as
    // ImageFolderClosed.
    return item->data(0, kImageRole).toInt();
}

void setItemImage(QTreeWidgetItem* item, int image)
{
    item->setData(0, kImageRole, image);
    item->setIcon(0, imageIcon(image));
}

QTreeWidgetItem* addCatalogueItem(QTreeWidgetItem* parent, const QString& text, int image)
{
    auto* item = new QTreeWidgetItem(parent, QStringList{text});
    setItemImage(item, image);
    return item;
}

QTreeWidgetItem* FindItemByText(QTreeWidgetItem* first, const QString& text)
{
    if (!first)
        return nullptr;
    QTreeWidgetItem* parent = first->parent();
    QTreeWidget* tree = first->treeWidget();
    // The search begins at `first`, so siblings before it are not visited. An item with neither
    // parent nor tree is searched alone: index 0, count 1.
    int index = parent ? parent->indexOfChild(first) : (tree ? tree->indexOfTopLevelItem(first) : 0);
    const int count = parent ? parent->childCount() : (tree ? tree->topLevelItemCount() : 1);
    for (; index < count; ++index) {
        QTreeWidgetItem* item = parent ? parent->child(index) : (tree ? tree->topLevelItem(index) : first);
        if (item->text(0) == text)
            return item;
        // A subtree is finished before the next sibling is tried, so a match deep under an earlier
        // item wins over one further along this level.
        if (item->childCount() > 0)
            if (QTreeWidgetItem* found = FindItemByText(item->child(0), text))
                return found;
    }
    return nullptr;
}

namespace {
QTreeWidgetItem* childWithText(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& text)
{
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* candidate = parent ? parent->child(i) : tree->topLevelItem(i);
        if (candidate->text(0) == text)
            return candidate;
    }
    return nullptr;
}
} // namespace

QTreeWidgetItem* findItemByKey(QTreeWidget* tree, const QString& key)
{
    QTreeWidgetItem* current = nullptr;
    for (const QString& part : key.split(QLatin1Char('+'))) {
        current = childWithText(tree, current, part);
        if (!current)
            return nullptr;
    }
    return current;
}

QTreeWidgetItem* ensurePath(QTreeWidget* tree, QTreeWidgetItem* parent, const QStringList& parts, int image)
{
    // With empty `parts` the loop does nothing and `parent` comes back as it was, null included.
    // Items that already exist keep their image.
    QTreeWidgetItem* current = parent;
    for (const QString& part : parts) {
        QTreeWidgetItem* next = childWithText(tree, current, part);
        if (!next) {
            next = current ? new QTreeWidgetItem(current, QStringList{part}) : new QTreeWidgetItem(tree, QStringList{part});
            setItemImage(next, image);
        }
        current = next;
    }
    return current;
}

namespace {
constexpr int kProblemRole = Qt::UserRole + 2;
} // namespace

QTreeWidgetItem* addProblemItem(QTreeWidget* tree, const QString& problem)
{
    auto* item = new QTreeWidgetItem(tree, QStringList{problem});
    // Replaces the default flags, so the line loses selection and dragging but is not greyed out.
    item->setFlags(Qt::ItemIsEnabled);
    item->setForeground(0, QColor(255, 90, 90));
    item->setToolTip(0, problem);
    item->setData(0, kProblemRole, true);
    return item;
}

bool isProblemItem(const QTreeWidgetItem* item)
{
    return item && item->data(0, kProblemRole).toBool();
}

} // namespace lumo
