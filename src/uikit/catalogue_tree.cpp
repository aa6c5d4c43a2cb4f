#include "catalogue_tree.h"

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
    default:
        return style->standardIcon(QStyle::SP_DirClosedIcon);
    }
}
} // namespace

QString itemKey(const QTreeWidgetItem* item)
{
    QStringList parts;
    for (const QTreeWidgetItem* i = item; i; i = i->parent())
        parts.prepend(i->text(0));
    return parts.join(QLatin1Char('+'));
}

int itemImage(const QTreeWidgetItem* item)
{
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
    int index = parent ? parent->indexOfChild(first) : (tree ? tree->indexOfTopLevelItem(first) : 0);
    const int count = parent ? parent->childCount() : (tree ? tree->topLevelItemCount() : 1);
    for (; index < count; ++index) {
        QTreeWidgetItem* item = parent ? parent->child(index) : (tree ? tree->topLevelItem(index) : first);
        if (item->text(0) == text)
            return item;
        if (item->childCount() > 0)
            if (QTreeWidgetItem* found = FindItemByText(item->child(0), text))
                return found;
    }
    return nullptr;
}

QTreeWidgetItem* findItemByKey(QTreeWidget* tree, const QString& key)
{
    const QStringList parts = key.split(QLatin1Char('+'));
    QTreeWidgetItem* current = nullptr;
    for (const QString& part : parts) {
        QTreeWidgetItem* next = nullptr;
        const int count = current ? current->childCount() : tree->topLevelItemCount();
        for (int i = 0; i < count && !next; ++i) {
            QTreeWidgetItem* candidate = current ? current->child(i) : tree->topLevelItem(i);
            if (candidate->text(0) == part)
                next = candidate;
        }
        if (!next)
            return nullptr;
        current = next;
    }
    return current;
}

} // namespace lumo
