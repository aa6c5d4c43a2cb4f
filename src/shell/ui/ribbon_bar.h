#pragma once
// The ribbon: an application button, category tabs and, per category, a row
// of panels with buttons, combo boxes and edit boxes built from the ribbon
// definition. It only reports which command was issued.

#include "core/command_router.h"
#include "shell/ribbon_definition.h"

#include <QHash>
#include <QSet>
#include <QWidget>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QAction;

namespace lumo {

class RibbonBar final : public QWidget {
    Q_OBJECT
public:
    RibbonBar(const RibbonDefinition& definition, QWidget* parent = nullptr);

    QStringList categoryNames() const;
    QString activeCategory() const;
    void setActiveCategory(const QString& name);

    // First control of a command id in the given or the active category.
    QComboBox* comboBox(int id) const;
    QLineEdit* editBox(int id) const;
    QToolButton* button(int id) const;
    QString comboText(int id) const;

    // Enables and checks every element from the update handlers.
    void updateStates(const CommandRouter& router);

    // Hides or shows the panels; the application button and the category
    // tabs stay, so that the pupil can always bring the panels back.
    void setPanelsVisible(bool visible);
    bool panelsVisible() const;
    QTabBar* tabBar() const { return tabs_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

signals:
    void commandTriggered(int id);
    void categoryChanged(const QString& name);
    // A category tab was clicked while the panels were hidden.
    void panelsRequested();

private:
    QWidget* buildCategory(const RibbonCategory& category);
    QWidget* buildPanel(const RibbonPanel& panel);
    QWidget* buildElement(const RibbonElement& element);
    QMenu* buildItemMenu(const std::vector<RibbonItem>& items, QWidget* parent);
    QIcon iconFor(const QString& name) const;
    // A category wider than the ribbon sets the long labels of its large
    // buttons on two lines, as ribbons do, and back on one when it fits.
    void fitLabels();
    // Sets the labels of the page in sight for `room` and notes whether it
    // scrolls.
    void fitPage(QWidget* page, int room);

    QTabBar* tabs_;
    QStackedWidget* pages_;
    QToolButton* appButton_;
    // Every control of each id, across categories.
    QMultiHash<int, QWidget*> controls_;
    QMultiHash<int, QAction*> actions_;
    // Large buttons whose label may go on two lines, with that label on one.
    QHash<QToolButton*, QString> longLabels_;
    // Pages wider than the window, last time they were in sight.
    QSet<QWidget*> scrolling_;
};

} // namespace lumo
