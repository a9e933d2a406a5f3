/*
 * Modal dialog for editing the current column's call mapping. The left grid lists each interface
 * item with its xpath, and the right pane holds a copy of the current table's XML tree. An xpath
 * enters a row either by dropping text on that row or by selecting in the tree and pressing the
 * map button; other buttons empty one row or all rows. prepare must run before each showing,
 * because it reloads the rows from the store and resets allCleared. Nothing is stored until Save,
 * which passes the grid's rows and the cleared flag to saveCallMapping.
 */
#include "publishing/gui/call_mapping_dialog.h"

#include "publishing/gui/dialog_button.h"
#include "publishing/gui/xml_tree_copy.h"
#include "publishing/interface_tips.h"
#include "platform/ui/gui/plain_label.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Column 0 of the grid holds the item name and column 1 its xpath.
constexpr int xpathColumn = 1;

} // namespace

CallMappingDialog::CallMappingDialog(QWidget *parent)
    : QDialog(parent), comps(new TextDropTarget<QTableWidget>(0, 2, this)), ixml(new XmlTreeCopy(this)),
      desc(new QLabel(this))
{
    setObjectName(QStringLiteral("mapCall1"));
    setWindowTitle(QStringLiteral("Call Interface for Table"));
    setModal(true);
    resize(720, 520);
    comps->setObjectName(QStringLiteral("comps"));
    comps->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Xpath")});
    comps->verticalHeader()->hide();
    // Cells cannot be typed into; an xpath changes only through addMap.
    comps->setEditTriggers(QAbstractItemView::NoEditTriggers);
    comps->setSelectionBehavior(QAbstractItemView::SelectRows);
    comps->setSelectionMode(QAbstractItemView::SingleSelection);
    comps->setWordWrap(false);
    comps->setAcceptDrops(true);
    comps->setDragDropMode(QAbstractItemView::DropOnly);
    ixml->setObjectName(QStringLiteral("ixml"));
    desc->setObjectName(QStringLiteral("desc"));
    desc->setWordWrap(true);
    auto *title = new QLabel(QStringLiteral("Xpath Item Description"), this);
    title->setObjectName(QStringLiteral("title"));

    QPushButton *addit = dialogButton(this, "addit", QStringLiteral("Map XML to Xpath Item"));
    QPushButton *unmap = dialogButton(this, "ARButton1", QStringLiteral("Delete mapping for Xpath Item"));
    QPushButton *clearit = dialogButton(this, "clearit", QStringLiteral("Delete all Xpath Item mappings"));
    QPushButton *dosave = dialogButton(this, "dosave", QStringLiteral("Save"));
    QPushButton *cancelit = dialogButton(this, "cancelit", QStringLiteral("Cancel"));
    auto *panes = new QHBoxLayout;
    panes->addWidget(comps, 3);
    panes->addWidget(ixml, 2);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {addit, unmap, clearit})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(dosave);
    buttons->addWidget(cancelit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(desc);
    layout->addLayout(panes, 1);
    layout->addLayout(buttons);

    connect(addit, &QPushButton::clicked, this, &CallMappingDialog::addit_Click);
    connect(unmap, &QPushButton::clicked, this, &CallMappingDialog::ARButton1_Click);
    connect(clearit, &QPushButton::clicked, this, &CallMappingDialog::clearit_Click);
    connect(dosave, &QPushButton::clicked, this, &CallMappingDialog::dosave_Click);
    connect(cancelit, &QPushButton::clicked, this, &QDialog::reject);
    // rowAt gives -1 when the drop lands below the last row, and addMap ignores it.
    comps->onDrop = [this](const QString &text, QPoint at) { addMap(comps->rowAt(at.y()), text); };
    // Only the row of cellClicked(row, column) is used; either column shows the same description.
    connect(comps, &QTableWidget::cellClicked, this, [this](int row) { showDescription(row); });
}

void CallMappingDialog::prepare()
{
    // Reset here so a clear from an earlier showing cannot reach this showing's save.
    allCleared = false;
    const QList<CallMappingRow> mapping = callInterfaceRows();
    // Every cell in both columns gets an item, which rows() and addMap rely on when they call
    // text() and setText() on item(); an empty interface leaves zero rows.
    comps->setRowCount(int(mapping.size()));
    for (int r = 0; r < mapping.size(); ++r) {
        comps->setItem(r, 0, new QTableWidgetItem(mapping[r].name));
        comps->setItem(r, xpathColumn, new QTableWidgetItem(mapping[r].xpath));
    }
    desc->clear();
    if (!mapping.isEmpty()) {
        // The first row is selected and its description shown, so the description matches the
        // selection from the start.
        comps->setCurrentCell(0, 0);
        showDescription(0);
    }
    // The tree copy is refreshed on each prepare, so it follows the table current at that moment.
    ixml->copyCurrentTable();
}

QList<CallMappingRow> CallMappingDialog::rows() const
{
    QList<CallMappingRow> list;
    for (int r = 0; r < comps->rowCount(); ++r)
        list.append({comps->item(r, 0)->text(), comps->item(r, xpathColumn)->text()});
    return list;
}

void CallMappingDialog::addMap(int row, const QString &xpath)
{
    // Rows out of range are ignored, including the -1 that currentRow gives with nothing selected
    // or rowAt gives below the last row.
    if (row >= 0 && row < comps->rowCount())
        comps->item(row, xpathColumn)->setText(xpath);
}

void CallMappingDialog::addit_Click() { addMap(comps->currentRow(), ixml->selectedXpath()); }

void CallMappingDialog::ARButton1_Click() { addMap(comps->currentRow(), QString()); }

void CallMappingDialog::clearit_Click()
{
    // With no rows nothing is asked. A confirmed clear only empties the grid; the store keeps its
    // mappings until Save.
    if (comps->rowCount() == 0 || !askClearMappings())
        return;
    for (int r = 0; r < comps->rowCount(); ++r)
        addMap(r, QString());
    // The flag stays true even if rows are mapped again afterwards, so Save then sets the owner's
    // used key to "False" and may show the enabling tip.
    allCleared = true;
}

void CallMappingDialog::dosave_Click()
{
    // With no rows Save does nothing and the dialog stays open.
    if (comps->rowCount() == 0)
        return;
    hide();
    // accept follows whatever saveCallMapping returns, so the dialog closes as accepted even when
    // nothing was saved.
    saveCallMapping(rows(), allCleared);
    accept();
}

void CallMappingDialog::showDescription(int row)
{
    // Descriptions are stored 1-based and grid rows are 0-based, so row 0 reads "Temporary
    // Interface-1".
    setPlainText(desc, callItemDescription(row + 1));
}

void CallMappingDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Columns are refitted on every resize with the same arguments as in showEvent, so their
    // widths follow the dialog.
    fitGridColumns(*comps, {{7, 2}, {9, 6}}, 16);
}

void CallMappingDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    fitGridColumns(*comps, {{7, 2}, {9, 6}}, 16);
    // The zero-delay timer runs the tip once control returns to the event loop after showing; with
    // this as context it is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, this, [this] { showTipAtControl(ixml, interface_tips::dragMapItem()); });
}
