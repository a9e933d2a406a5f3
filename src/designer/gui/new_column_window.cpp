/*
 * A modal dialog for adding a column: a name field, a fixed grid of column types, a framed box
 * showing the chosen type's name and description, and a map-XML check box. Its state lives in
 * newColumnDialog() and mapXmlBox(). run() copies that state into the widgets and blocks in exec.
 * Each selection change in the grid writes the type back through ctype2_Click and redisplays it.
 * accept() writes the name and tick back and closes only when bok_Click agrees. Return or Enter in
 * any child widget goes through the same accept().
 */
#include "designer/gui/new_column_window.h"

#include "designer/gui/dialog_buttons.h"
#include "designer/map_xml_box.h"
#include "designer/new_column_dialog.h"
#include "documents/column_types.h"
#include "documents/string_helpers.h"
#include "platform/widgets/gui/tree_icons.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Serves both as the grid cell width and as the width that type names wrap in.
constexpr int cellWidth = 80; // pixels
constexpr int perRow = 3;

// Each type's icon over its whole name, word-wrapped: the cells are as tall as the tallest
// name needs.
QListWidget *typeGrid(QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("ctype2"));
    list->setViewMode(QListView::IconMode);
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    list->setIconSize(QSize(32, 32));
    list->setWordWrap(true);
    list->setSpacing(0);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // This provisional square grid exists only so that sizeHintForIndex below measures each name
    // wrapped within 80 pixels.
    list->setGridSize(QSize(cellWidth, cellWidth)); // the width the names wrap in
    int cellHeight = 0;
    for (const QString &type : ctype2Items()) {
        auto *item = new QListWidgetItem(treeIcon(type), type, list);
        item->setData(Qt::UserRole, type);
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // The tallest wrapped name sets one cell height for every cell.
        cellHeight = std::max(cellHeight, list->sizeHintForIndex(list->indexFromItem(item)).height());
    }
    constexpr int gap = 4;    // between a name and the icon below
    constexpr int slack = 12; // frame and margins
    cellHeight += gap;
    list->setGridSize(QSize(cellWidth, cellHeight));
    // Ceiling division: for example, 7 types give (7 + 2) / 3 = 3 rows.
    const int rows = int((ctype2Items().size() + perRow - 1) / perRow);
    // With both scroll bars off, the fixed size shows every type at once: 3 × 80 + 12 = 252 pixels
    // wide.
    list->setFixedSize(perRow * cellWidth + slack, rows * cellHeight + slack);
    return list;
}

// The description box is as tall as the longest description needs, so that no type's
// description pushes into the icons, whichever type the dialog opens with.
void fitLongestDescription(QLabel *description, int width)
{
    // Measures every type's description, wrapped at the given width, and keeps the tallest height.
    int height = 0;
    for (const QString &type : ctype2Items())
        height = std::max(height, description->fontMetrics()
                                      .boundingRect(QRect(0, 0, width, QWIDGETSIZE_MAX),
                                                    Qt::TextWordWrap, typeDescription(type))
                                      .height());
    // A minimum height rather than a fixed one, so the box can still grow with the dialog but
    // never shrinks when the type changes.
    description->setMinimumHeight(height);
}

} // namespace

NewColumnWindow::NewColumnWindow(QWidget *parent)
    : QDialog(parent), cname(new QLineEdit(this)), ctype2(typeGrid(this)),
      elTitle(new QLabel(this)), expType(new QLabel(this)),
      mapxml(new QCheckBox(QStringLiteral("Map selected XML "), this))
{
    setObjectName(QStringLiteral("newcolumn"));
    setWindowTitle(QStringLiteral("Add column"));
    cname->setObjectName(QStringLiteral("cname"));
    elTitle->setObjectName(QStringLiteral("elTitle"));
    expType->setObjectName(QStringLiteral("expType"));
    mapxml->setObjectName(QStringLiteral("mapxml"));
    QFont bold = elTitle->font();
    bold.setBold(true);
    elTitle->setFont(bold);
    expType->setWordWrap(true);
    expType->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *header = new QFrame(this);
    header->setFrameShape(QFrame::Box);
    header->setStyleSheet(QStringLiteral("QFrame { border: 1px solid gray; } QLabel { border: none; }"));
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->addWidget(elTitle);
    headerLayout->addWidget(expType);

    QDialogButtonBox *buttons = okCancelButtons(this, QStringLiteral("bclose"));

    auto *name = new QLabel(QStringLiteral("Name:"), this);
    name->setObjectName(QStringLiteral("Label1"));
    auto *layout = new QGridLayout(this);
    layout->addWidget(name, 0, 0);
    layout->addWidget(cname, 0, 1);
    layout->addWidget(ctype2, 1, 0, 1, 2);
    layout->addWidget(header, 2, 0, 1, 2);
    layout->addWidget(mapxml, 3, 0, 1, 2);
    layout->addWidget(buttons, 4, 0, 1, 2);
    // The header is as wide as the grid. The description wraps in that width minus the header
    // layout's side margins and the frame on both sides. The grid's width is already fixed by
    // typeGrid at this point.
    header->setFixedWidth(ctype2->width());
    const QMargins margins = headerLayout->contentsMargins();
    fitLongestDescription(expType, ctype2->width() - margins.left() - margins.right() -
                                       2 * header->frameWidth());

    // The highlighted type is the chosen one, whether a click or the arrow keys moved it.
    connect(ctype2, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> chosen = ctype2->selectedItems();
        // An empty selection passes an empty type to ctype2_Click.
        ctype2_Click(newColumnDialog(),
                     chosen.isEmpty() ? QString() : chosen.front()->data(Qt::UserRole).toString());
        showType();
    });
    // Only children that exist at this point get the filter; widgets added later would not see
    // Return or Enter handled.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

void NewColumnWindow::run()
{
    const NewColumnDialog &model = newColumnDialog();
    cname->setText(model.cname);
    // Selecting the model's row normally fires itemSelectionChanged. showType is also called
    // directly, because selecting the row that is already selected emits no change.
    ctype2->setCurrentRow(int(ctype2Items().indexOf(model.type)));
    showType();
    mapxml->setChecked(mapXmlBox().ticked);
    mapxml->setEnabled(mapXmlBox().enabled);
    // Focus and a selected name let typing replace the suggested name straight away.
    cname->setFocus();
    cname->selectAll();
    exec();
}

void NewColumnWindow::showType()
{
    const QString type = newColumnDialog().type;
    elTitle->setText(type);
    expType->setText(typeDescription(type));
}

void NewColumnWindow::accept()
{
    NewColumnDialog &model = newColumnDialog();
    model.cname = cname->text();
    // Both values are written before bok_Click so that it judges what is on screen now.
    mapXmlBox().ticked = mapxml->isChecked();
    // When bok_Click refuses, the dialog stays open. Focus returns to the name field only when the
    // name trims to nothing.
    if (bok_Click(model)) {
        QDialog::accept();
        return;
    }
    if (trimWhiteVar(model.cname).isEmpty())
        cname->setFocus();
}

void NewColumnWindow::reject()
{
    // The model is told of the cancel before the dialog closes.
    bclose_Click(newColumnDialog());
    QDialog::reject();
}

// Return or Enter in any filtered child, the type grid and check box included, goes through
// accept() and its checks. The event is consumed, so neither the default button nor the widget
// acts on it. Every other event goes to QDialog.
bool NewColumnWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
