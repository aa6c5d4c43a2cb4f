#pragma once
// Tree helpers shared by the two catalogues: an item's key is its text after
// the texts of its ancestors, joined with "+"; items carry an image index.

#include <QTreeWidget>

namespace lumo {

enum CatalogueImage {
    ImageFolderClosed = 0,
    ImageFolderOpen = 1,
    ImageLesson = 2,
    ImageLessonSelected = 3,
    ImageMedium = 5,  // a course medium
    ImageMediumPlaying = 6,
};

QString itemKey(const QTreeWidgetItem* item);
int itemImage(const QTreeWidgetItem* item);
void setItemImage(QTreeWidgetItem* item, int image);
QTreeWidgetItem* addCatalogueItem(QTreeWidgetItem* parent, const QString& text, int image);
// The first item, depth first from `first` and its following siblings, whose
// text equals `text` exactly.
QTreeWidgetItem* FindItemByText(QTreeWidgetItem* first, const QString& text);
// The item whose path of texts is `key`, from the top of `tree`.
QTreeWidgetItem* findItemByKey(QTreeWidget* tree, const QString& key);
// The item at the end of `parts` below `parent` (the top of `tree` when null),
// adding the missing items with `image`.
QTreeWidgetItem* ensurePath(QTreeWidget* tree, QTreeWidgetItem* parent, const QStringList& parts, int image);
// A top-level line in red that says what is wrong with the catalogue's
// store; it cannot be selected or opened.
QTreeWidgetItem* addProblemItem(QTreeWidget* tree, const QString& problem);
bool isProblemItem(const QTreeWidgetItem* item);

} // namespace lumo
