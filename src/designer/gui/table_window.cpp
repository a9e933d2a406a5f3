/*
 * The table window shows a table slot's structure as a tree under eight command buttons.
 * StructureTreeWidget handles dragging, dropping, in-place renaming, Delete and right-click.
 * showTree rebuilds the tree whole from workspace().tables[slot].tree, and each item stores its
 * node key under keyRole. Every action reaches the free functions by that key. The rebuilding flag
 * keeps currentItemChanged and itemChanged quiet while code refills the tree or sets its
 * selection. Drops, renames and the selection left by a drag are run from zero-delay timers, so
 * they happen after the drag or editor has closed.
 */
#include "designer/gui/table_window.h"

#include "designer/attribute_editing.h"
#include "designer/drop_mapping.h"
#include "designer/table_editing.h"
#include "properties/mapping_entry.h"
#include "documents/views/property_sheet_view.h"
#include "documents/workspace.h"
#include "platform/ui/plain_tool_tip.h"
#include "platform/widgets/gui/tree_icons.h"

#include <QGridLayout>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>

namespace {

constexpr int keyRole = Qt::UserRole;

// Builds the item and its whole subtree recursively, with no parent; the caller adds it to the
// tree. Only column nodes can be renamed in place.
QTreeWidgetItem *itemOf(const StructureTree::Node &node)
{
    auto *item = new QTreeWidgetItem({node.text});
    item->setData(0, keyRole, node.key);
    item->setToolTip(0, plainToolTip(node.text));
    item->setIcon(0, treeIcon(node.image));
    if (nodeKind(node) == NodeKind::Column)
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    for (const auto &child : node.children)
        item->addChild(itemOf(*child));
    return item;
}

// While the pointer hovers in a scroll band, the tree moves one line per 50 ms, which is 20 lines
// a second.
constexpr int scrollInterval = 50; // ms

} // namespace

StructureTreeWidget::StructureTreeWidget(QWidget *parent)
    : QTreeWidget(parent), scrollTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("template"));
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(false);
    setAutoScroll(false); // the hovering scrolls in its own bands
    scrollTimer->setInterval(scrollInterval);
    connect(scrollTimer, &QTimer::timeout, this, &StructureTreeWidget::scrollOneLine);
}

// Ignores the offered actions and drags the text from dragText as a move. Empty text starts no
// drag. exec blocks until the drag ends.
void StructureTreeWidget::startDrag(Qt::DropActions)
{
    const QString text = dragText();
    if (text.isEmpty())
        return;
    auto *drag = new QDrag(this);
    auto *data = new QMimeData;
    data->setText(text);
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
}

void StructureTreeWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    // The window's currentItemChanged handler reads this flag so it does not follow each item the
    // pointer passes over.
    hovering = true;
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void StructureTreeWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    // With the drop indicator off, the current item marks the drop target.
    if (QTreeWidgetItem *item = itemAt(at))
        setCurrentItem(item);
    // Converts to twips, 1440 per inch, at the widget's vertical DPI. At 96 DPI that is 15 twips a
    // pixel, so y = 20 px becomes 300 twips. dragScrollDirection returns 0 outside the scroll
    // bands.
    const double twips = 1440.0 / logicalDpiY();
    scrollDirection = dragScrollDirection(at.y() * twips, viewport()->height() * twips);
    if (scrollDirection == 0)
        scrollTimer->stop();
    else if (!scrollTimer->isActive()) {
        scrollOneLine();
        scrollTimer->start();
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

// The last node hovered stays selected, and the sheet shows it, once the drag is over.
void StructureTreeWidget::dragLeaveEvent(QDragLeaveEvent *event)
{
    scrollTimer->stop();
    hovering = false;
    event->accept();
    // The hovered key is taken now. Following it is deferred until the drag has finished.
    QTimer::singleShot(0, this, [hovered = keyOf(currentItem())] { followTreeCurrent(hovered); });
}

// The drop is acted on once the drag has ended, so that its messages and tips never run
// inside the drag; the source is told that nothing moved.
void StructureTreeWidget::dropEvent(QDropEvent *event)
{
    scrollTimer->stop();
    hovering = false;
    const QString text = event->mimeData()->text();
    const QString key = keyOf(itemAt(event->position().toPoint()));
    // IgnoreAction reports to the source's exec that nothing moved. The dropped-on key and the
    // hovered key are both taken before deferring.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    QTimer::singleShot(0, this, [text, key, hovered = keyOf(currentItem())] {
        followTreeCurrent(hovered);
        dropOnTree(text, key);
    });
}

void StructureTreeWidget::scrollOneLine()
{
    // A negative direction scrolls up and anything else scrolls down. The timer is stopped
    // whenever the direction is 0.
    verticalScrollBar()->triggerAction(scrollDirection < 0 ? QAbstractSlider::SliderSingleStepSub
                                                           : QAbstractSlider::SliderSingleStepAdd);
}

// Returns an empty string for a null item.
QString StructureTreeWidget::keyOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, keyRole).toString() : QString();
}

bool StructureTreeWidget::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Edits from the widget's own triggers are first checked with mayEditLabel for the item's key.
    // Any other trigger goes straight to QTreeWidget::edit.
    if (trigger & editTriggers() && !mayEditLabel(keyOf(itemFromIndex(index))))
        return false;
    return QTreeWidget::edit(index, trigger, event);
}

void StructureTreeWidget::keyPressEvent(QKeyEvent *event)
{
    // Delete goes to deleteKeyPressed only when no label is being edited; while editing, the base
    // class handles it.
    if (event->key() == Qt::Key_Delete && state() != EditingState) {
        deleteKeyPressed();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void StructureTreeWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // The base handles the release first, so the selection is settled before the menu opens.
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        popUpMainR();
}

TableWindow::TableWindow(int slot, QWidget *parent)
    : QWidget(parent), tableSlot(slot), templ(new StructureTreeWidget(this))
{
    setObjectName(QStringLiteral("rep"));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    const struct {
        const char *name;
        const char *caption;
        void (TableWindow::*run)();
    } buttons[] = {
        {"addit", "New column", &TableWindow::addit_Click},
        {"removeit", "Delete column", &TableWindow::removeit_Click},
        {"ren", "Rename column", &TableWindow::ren_Click},
        {"mup", "Move up", &TableWindow::mup_Click},
        {"mdown", "Move down", &TableWindow::mdown_Click},
        {"badd", "New attribute", &TableWindow::badd_Click},
        {"bdel", "Delete attribute", &TableWindow::bdel_Click},
        {"edX", "Edit attribute", &TableWindow::edX_Click},
    };
    constexpr int perRow = 3;
    int at = 0;
    for (const auto &b : buttons) {
        QPushButton *button = addButton(QLatin1String(b.name), QLatin1String(b.caption), b.run);
        button->setStyleSheet(QStringLiteral("padding: 2px 4px;"));
        layout->addWidget(button, at / perRow, at % perRow);
        ++at;
    }
    // Ceiling division: 8 buttons fill rows 0 to 2, so the tree takes row (8 + 2) / 3 = 3 across
    // all three columns and gets all the spare height.
    const int treeRow = (at + perRow - 1) / perRow;
    layout->addWidget(templ, treeRow, 0, 1, perRow);
    layout->setRowStretch(treeRow, 1);

    connect(templ, &QTreeWidget::itemClicked, this,
            [](QTreeWidgetItem *item) { nodeClick(StructureTreeWidget::keyOf(item)); });
    // The keyboard moves the selection as a click does; a drag's hovering is followed once
    // the drag is over.
    connect(templ, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        // Code-made changes under rebuilding are skipped, and so is drag hovering, which
        // dragLeaveEvent and dropEvent follow afterwards.
        if (!rebuilding && item && !templ->isHovering())
            followTreeCurrent(StructureTreeWidget::keyOf(item));
    });
    // Collapsing a node also makes it current and handles it as a click on that node.
    connect(templ, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *item) {
        templ->setCurrentItem(item);
        nodeClick(StructureTreeWidget::keyOf(item));
    });
    connect(templ, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem *item) { labelEdited(item); });
    // Registers this window in its slot's views. The destructor clears the entry only while it
    // still points here, so a window registered later for the slot is left alone.
    workspace().views[size_t(slot)].rep = this;
    showTree();
}

TableWindow::~TableWindow()
{
    SlotViews &views = workspace().views[size_t(tableSlot)];
    if (views.rep == this)
        views.rep = nullptr;
}

QPushButton *TableWindow::addButton(const QString &name, const QString &caption,
                                    void (TableWindow::*run)())
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    // The member function to call is captured and invoked on this window when the button is
    // clicked.
    connect(button, &QPushButton::clicked, this, [this, run] { (this->*run)(); });
    return button;
}

// A finished in-place edit renames the column once the edit has closed; a refused name
// puts the label back.
void TableWindow::labelEdited(QTreeWidgetItem *item)
{
    if (rebuilding)
        return;
    // The old name is the key stored on the item, and the new name is the edited text. The rename
    // runs after the editor has closed.
    const QString oldName = StructureTreeWidget::keyOf(item);
    const QString newName = item->text(0);
    QTimer::singleShot(0, this, [oldName, newName] { ::labelEdited(oldName, newName); });
}

void TableWindow::fillProps()
{
    // The slot may have no property sheet, in which case nothing is refilled.
    if (PropertySheetView *sheet = workspace().views[size_t(tableSlot)].allProp)
        sheet->fillProps();
}

void TableWindow::doTClick() { nodeClick(workspace().tables[size_t(tableSlot)].selectedNodeKey); }

void TableWindow::showTree()
{
    // The flag stays set through clear, refill and expandAll, so the signals those raise are
    // ignored.
    rebuilding = true;
    templ->clear();
    for (const auto &top : workspace().tables[size_t(tableSlot)].tree.topLevel())
        templ->addTopLevelItem(itemOf(*top));
    templ->expandAll();
    rebuilding = false;
}

void TableWindow::selectNode(const QString &key)
{
    // Lists every item in the tree and searches it in order for the key.
    const QList<QTreeWidgetItem *> found =
        templ->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
    for (QTreeWidgetItem *item : found) {
        if (StructureTreeWidget::keyOf(item) == key) {
            // Sets rebuilding only for this scope, so choosing the item here doesn't call
            // followTreeCurrent.
            const QScopedValueRollback quiet(rebuilding, true);
            templ->setCurrentItem(item);
            templ->scrollToItem(item);
            return;
        }
    }
    // An unknown key leaves no current item; the change handler ignores the null item.
    templ->setCurrentItem(nullptr);
}

void TableWindow::scrollLeft() { templ->horizontalScrollBar()->setValue(0); }

void TableWindow::addit_Click() { ::addit_Click(); }

void TableWindow::removeit_Click() { ::removeit_Click(); }

void TableWindow::ren_Click() { ::ren_Click(); }

void TableWindow::mup_Click() { ::mup_Click(); }

void TableWindow::mdown_Click() { ::mdown_Click(); }

void TableWindow::badd_Click() { ::badd_Click(); }

void TableWindow::bdel_Click() { ::bdel_Click(); }

// This button goes to editMapping, unlike the others, which call the free function of the same
// name.
void TableWindow::edX_Click() { editMapping(); }
