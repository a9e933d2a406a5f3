/*
 * Shows a tree of GridItem rows, a category with its groups and rows, as a two-column grid with a
 * strip of verb links and a help panel below. setContent copies the model into content and
 * rebuilds the tree; each tree item keeps its caption in captionRole, and captions are the key by
 * which tree and model items find each other, the first match winning. Only the current row has an
 * editor: when the current row moves, what other editors hold is flushed into the model through
 * putValue and they are removed. putValue changes model and tree and emits valueChanged, except
 * while building is set, which marks changes the grid makes itself.
 */
#include "platform/widgets/gui/property_grid.h"

#include "platform/ui/plain_tool_tip.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QWheelEvent>
#include <functional>

namespace {

// The caption a tree item stands for, its key into content.
constexpr int captionRole = Qt::UserRole;

// Depth first, an item before its children, so with duplicate captions the first in that order
// wins; the same code serves const and non-const GridItem.
template <typename Item>
Item *findIn(Item &item, const QString &caption)
{
    if (item.caption == caption)
        return &item;
    for (auto &child : item.children)
        if (Item *found = findIn(child, caption))
            return found;
    return nullptr;
}

// Categories, groups, read-only rows and rows with no edit kind get no editor.
bool isEditable(const GridItem &item)
{
    return item.kind == GridItem::Kind::Row && !item.readOnly && item.edit != GridItem::Edit::None;
}

// A row's list: the wheel turning over it scrolls the grid, and changes the choice only
// once the list has the focus. On a list that takes typed text, what is typed while its
// choices are open goes into the text.
class ListEditor : public QComboBox {
public:
    // StrongFocus, not the combo box's usual wheel focus, so turning the wheel over the list does
    // not give it the focus that wheelEvent checks.
    ListEditor() { setFocusPolicy(Qt::StrongFocus); }

    void makeEditable()
    {
        setEditable(true);
        // The popup's view gets the filter so that eventFilter sees the keys pressed while the
        // choices are open.
        view()->installEventFilter(this);
    }

    // The click that opened the editor at this point of it: it opens the choices, or, on
    // the text of a list that takes typed text, puts the caret there.
    void clickedAt(QPoint at)
    {
        setFocus(Qt::MouseFocusReason);
        // The style needs the list's current options to tell which part of it lies under the
        // point.
        QStyleOptionComboBox option;
        initStyleOption(&option);
        if (!isEditable() || !rect().contains(at) ||
            style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, at, this) ==
                QStyle::SC_ComboBoxArrow) {
            showPopup();
            return;
        }
        // at is in the list's coordinates; it is mapped into the line edit's to find the character
        // nearest to it.
        lineEdit()->setCursorPosition(lineEdit()->cursorPositionAt(lineEdit()->mapFrom(this, at)));
    }

protected:
    // Only printable keys pressed in the popup's view are taken: the popup closes, the text takes
    // the focus and the same key event goes to it, so the character lands in the text. Arrows and
    // Enter carry no printable text and still move through the choices; returning true keeps the
    // view from seeing the key.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != view() || event->type() != QEvent::KeyPress)
            return QComboBox::eventFilter(watched, event);
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->text().isEmpty() || !key->text().front().isPrint())
            return QComboBox::eventFilter(watched, event);
        hidePopup();
        lineEdit()->setFocus(Qt::OtherFocusReason);
        QApplication::sendEvent(lineEdit(), key);
        return true;
    }

    void wheelEvent(QWheelEvent *event) override
    {
        // An ignored wheel event goes on to the list's parents, so the grid scrolls.
        if (hasFocus())
            QComboBox::wheelEvent(event);
        else
            event->ignore();
    }
};

// A list row's editor; what it takes goes to put.
QWidget *listEditor(const GridItem &item, const std::function<void(const QString &)> &put)
{
    auto *list = new ListEditor;
    list->setObjectName(QStringLiteral("list"));
    list->addItems(item.choices);
    if (!item.restrictToList)
        list->makeEditable();
    // indexOf gives -1 for a value that is none of the choices, which leaves a non-editable list
    // showing nothing; an editable list then shows the value as typed.
    list->setCurrentIndex(int(item.choices.indexOf(item.value)));
    if (list->isEditable()) {
        list->setEditText(item.value);
        // Typed text goes to put when editing finishes; a choice picked goes through
        // textActivated, so the same text may arrive twice, and putValue does nothing for an
        // unchanged value.
        QObject::connect(list->lineEdit(), &QLineEdit::editingFinished, list,
                         [list, put] { put(list->currentText()); });
    }
    QObject::connect(list, &QComboBox::textActivated, list, put);
    return list;
}

// Where an editor takes typed text; null for one that takes none.
QLineEdit *typingField(QWidget *editor)
{
    // lineEdit is null for a list that takes no typed text.
    if (auto *list = qobject_cast<QComboBox *>(editor))
        return list->lineEdit();
    // Other editors hold the line edit named "field" that makeEditor makes; a row with only a
    // button has none.
    return editor ? editor->findChild<QLineEdit *>(QStringLiteral("field")) : nullptr;
}

bool opensField(const QKeyEvent &key)
{
    // These keys move into the field without typing anything into it.
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_F2;
}

bool types(const QKeyEvent &key)
{
    // A printable character with no Control, Alt or Meta held; Shift passes, so capitals type.
    return !key.text().isEmpty() && key.text().front().isPrint() &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// An editor about to go sends nothing more: what it still holds would reach whatever row
// has its caption by then.
void silence(QWidget *editor)
{
    // Each child is blocked too, since a field's editingFinished comes from the field, not from
    // the box around it.
    editor->blockSignals(true);
    for (QWidget *child : editor->findChildren<QWidget *>())
        child->blockSignals(true);
}

} // namespace

PropertyGrid::PropertyGrid(QWidget *parent)
    : QWidget(parent), rows(new QTreeWidget), help(new QLabel), verbStrip(new QLabel)
{
    rows->setObjectName(QStringLiteral("rows"));
    // Column 0 holds captions, column 1 values and the current row's editor.
    rows->setColumnCount(2);
    rows->setHeaderHidden(true);
    rows->setRootIsDecorated(true);
    rows->setAllColumnsShowFocus(true);
    rows->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    // The value column takes whatever width the captions leave.
    rows->header()->setStretchLastSection(true);
    rows->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    help->setObjectName(QStringLiteral("help"));
    help->setWordWrap(true);
    help->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    help->setMinimumHeight(48);
    help->setFrameShape(QFrame::StyledPanel);
    help->setTextFormat(Qt::RichText); // its caption and help go in escaped
    verbStrip->setObjectName(QStringLiteral("verbs"));
    verbStrip->setWordWrap(true);
    // Rich text so that each verb caption becomes a link; setContent escapes the captions.
    verbStrip->setTextFormat(Qt::RichText);
    verbStrip->setFrameShape(QFrame::StyledPanel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *split = new QSplitter(Qt::Vertical);
    split->addWidget(rows);
    split->addWidget(verbStrip);
    split->addWidget(help);
    // As the splitter grows, the rows take the extra height.
    split->setStretchFactor(0, 1);
    layout->addWidget(split);

    connect(rows, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { currentChanged(current); });
    // A click on a value goes straight into its editor; on a list it opens the choices.
    connect(rows, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item, int column) {
        // Only the current row of an editable item has an editor here.
        QWidget *editor = rows->itemWidget(item, 1);
        if (!editor || column != 1)
            return;
        // dynamic_cast, since ListEditor declares no Q_OBJECT of its own and qobject_cast would
        // see only a QComboBox; the cursor is mapped into the list to tell which part was clicked.
        if (auto *list = dynamic_cast<ListEditor *>(editor))
            list->clickedAt(list->mapFromGlobal(QCursor::pos()));
        else if (editor->focusProxy()) // a row without a field keeps the focus in the rows
            editor->setFocus(Qt::MouseFocusReason);
    });
    // Each link's href is its verb's id, as setContent writes it.
    connect(verbStrip, &QLabel::linkActivated, this,
            [this](const QString &link) { clickVerb(link.toInt()); });
    // Watches the focus across the whole application to tell when it enters or leaves the grid.
    connect(qApp, &QApplication::focusChanged, this, &PropertyGrid::focusMoved);
    // Lets keys pressed on the rows go into the current row's field.
    rows->installEventFilter(this);
}

bool PropertyGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != rows || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    QLineEdit *field = typingField(selectedEditor());
    // Keys on a row without a field, and keys that neither open nor type, go on to the tree.
    if (!field || !(opensField(*key) || types(*key)))
        return false;
    field->setFocus(Qt::OtherFocusReason);
    // The text is selected first, so a typed key replaces it: typing "x" on a field holding "abc"
    // leaves "x".
    field->selectAll();
    if (types(*key))
        QApplication::sendEvent(field, key);
    return true;
}

void PropertyGrid::setContent(GridItem category, std::vector<GridVerb> verbs)
{
    // building stays set through the rebuild: clearing and refilling the tree moves the current
    // item, and neither flushes old editors into the new content nor emits anything.
    building = true;
    content = std::move(category);
    verbList = std::move(verbs);
    // Editors of the old tree are silenced before clear deletes them.
    for (QTreeWidgetItemIterator it(rows); *it; ++it)
        if (QWidget *editor = rows->itemWidget(*it, 1))
            silence(editor);
    rows->clear();
    // The top item is the category; it has no tooltip, its help shows nothing and selectCaption
    // never selects it.
    auto *top = new QTreeWidgetItem({content.caption});
    top->setData(0, captionRole, content.caption);
    QFont bold = top->font(0);
    bold.setBold(true);
    top->setFont(0, bold);
    top->setFirstColumnSpanned(true);
    rows->addTopLevelItem(top);
    for (const GridItem &child : content.children)
        addItem(top, child);
    rows->expandAll();
    fitCaptions();
    QStringList links;
    for (const GridVerb &verb : verbList)
        links << QStringLiteral("<a href=\"%1\">%2</a>").arg(verb.id).arg(verb.caption.toHtmlEscaped());
    verbStrip->setText(links.join(QStringLiteral("&nbsp;&nbsp; ")));
    verbStrip->setVisible(!verbList.empty());
    // Help starts empty whatever row was shown before.
    showHelp(nullptr);
    building = false;
}

void PropertyGrid::addItem(QTreeWidgetItem *parent, const GridItem &item)
{
    // Makes the tree item for item and, recursively, for its children; both tooltips carry their
    // text as plain text.
    auto *treeItem = new QTreeWidgetItem(parent, {item.caption, item.value});
    treeItem->setData(0, captionRole, item.caption);
    treeItem->setToolTip(0, plainToolTip(item.caption));
    treeItem->setToolTip(1, plainToolTip(item.value));
    if (item.kind == GridItem::Kind::Group) {
        QFont bold = treeItem->font(0);
        bold.setBold(true);
        treeItem->setFont(0, bold);
    }
    if (item.readOnly)
        treeItem->setForeground(1, palette().brush(QPalette::Disabled, QPalette::Text));
    for (const GridItem &child : item.children)
        addItem(treeItem, child);
}

QTreeWidgetItem *PropertyGrid::find(const QString &caption) const
{
    // Walks every tree item in order, the top one included; the first with the caption wins.
    for (QTreeWidgetItemIterator it(rows); *it; ++it)
        if ((*it)->data(0, captionRole).toString() == caption)
            return *it;
    return nullptr;
}

const GridItem *PropertyGrid::itemOf(const QTreeWidgetItem *treeItem) const
{
    if (!treeItem)
        return nullptr;
    // Maps a tree item back to its model item by caption, so tree items with the same caption map
    // to the first model item that has it.
    return findIn(content, treeItem->data(0, captionRole).toString());
}

bool PropertyGrid::selectCaption(const QString &caption)
{
    QTreeWidgetItem *treeItem = find(caption);
    // The category row is never selected this way.
    if (!treeItem || caption == content.caption)
        return false;
    // The move below happens with building set, under which currentChanged flushes nothing, so the
    // open editor is flushed here first; building also keeps selectionChanged from going out for a
    // choice made by code.
    flushEditor();
    const bool wasBuilding = building;
    building = true;
    rows->setCurrentItem(treeItem, 1);
    rows->scrollToItem(treeItem);
    // Restored rather than cleared, so a call made while building leaves the flag set.
    building = wasBuilding;
    return true;
}

QString PropertyGrid::selectedCaption() const
{
    const QTreeWidgetItem *current = rows->currentItem();
    return current ? current->data(0, captionRole).toString() : QString();
}

QString PropertyGrid::value(const QString &caption) const
{
    // Read from the model, not from the tree or an open editor.
    const GridItem *item = findIn(content, caption);
    return item ? item->value : QString();
}

bool PropertyGrid::putValue(const QString &caption, const QString &text)
{
    GridItem *item = findIn(content, caption);
    // Refuses an unknown caption, a row that cannot be edited and a row changed only through its
    // button.
    if (!item || !isEditable(*item) || item->edit == GridItem::Edit::Button)
        return false;
    // A list held to its choices refuses any other text.
    if (item->edit == GridItem::Edit::List && item->restrictToList && !item->choices.contains(text))
        return false;
    // An unchanged value succeeds without a signal.
    if (item->value == text)
        return true;
    item->value = text;
    if (QTreeWidgetItem *treeItem = find(caption)) {
        treeItem->setText(1, text);
        treeItem->setToolTip(1, plainToolTip(text));
    }
    // Model and shown text change together; the signal goes out only for changes the grid does not
    // make itself while building.
    if (!building)
        emit valueChanged(caption, text);
    return true;
}

void PropertyGrid::pressButton(const QString &caption)
{
    // The button never takes the focus, so the field beside it still holds what was typed:
    // it goes to the row first, as leaving the field would, and the button's action sees it.
    flushEditor();
    const GridItem *item = findIn(content, caption);
    // The signal goes only for a row that is not read-only and has a button, so a caption no row
    // has any more emits nothing.
    if (item && !item->readOnly &&
        (item->edit == GridItem::Edit::Button || item->edit == GridItem::Edit::TypedButton))
        emit inplaceButtonDown(caption);
}

void PropertyGrid::clickVerb(int id)
{
    // Emits only for the id of a verb of the current content, so a link to a verb no longer there
    // does nothing.
    for (const GridVerb &verb : verbList)
        if (verb.id == id) {
            emit verbClick(id);
            return;
        }
}

QStringList PropertyGrid::verbCaptions() const
{
    QStringList captions;
    for (const GridVerb &verb : verbList)
        captions << verb.caption;
    return captions;
}

// The rich text as set, markup included.
QString PropertyGrid::helpText() const { return help->text(); }

void PropertyGrid::fitCaptions()
{
    // The column is first fitted to its captions, so it grows back when the grid widens.
    rows->resizeColumnToContents(0);
    // Captions may take three fifths of the width; the values keep the rest.
    const int most = rows->viewport()->width() * 3 / 5;
    // With a viewport 500 wide, most is 300: a caption column wanting 350 is cut to 300, one
    // wanting 200 keeps 200. Before the viewport has a width most is 0 and the fitted width stays.
    if (most > 0 && rows->columnWidth(0) > most)
        rows->setColumnWidth(0, most);
}

void PropertyGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitCaptions();
}

QWidget *PropertyGrid::selectedEditor() const
{
    QTreeWidgetItem *current = rows->currentItem();
    // Null when no row is current or the current row has no editor.
    return current ? rows->itemWidget(current, 1) : nullptr;
}

void PropertyGrid::flushEditor()
{
    if (QTreeWidgetItem *current = rows->currentItem())
        flushEditorOf(current);
}

// Pushes into the model only text an editor may hold typed but not yet put: an editable list's
// text or a writable field's. Other lists and button-only rows put their value as soon as it is
// picked, or never, so nothing is read from them.
void PropertyGrid::flushEditorOf(QTreeWidgetItem *treeItem)
{
    const GridItem *item = itemOf(treeItem);
    QWidget *editor = rows->itemWidget(treeItem, 1);
    if (!item || !editor)
        return;
    QString text;
    if (auto *list = qobject_cast<QComboBox *>(editor); list && list->isEditable())
        text = list->currentText();
    else if (auto *field = editor->findChild<QLineEdit *>(QStringLiteral("field"));
             field && !field->isReadOnly())
        text = field->text();
    else
        return;
    // putValue still checks the row, so a list held to its choices refuses text not among them.
    if (text != item->value)
        putValue(item->caption, text);
}

void PropertyGrid::currentChanged(QTreeWidgetItem *current)
{
    // Every other row's editor is flushed, silenced and removed, so at most one editor is in the
    // tree; flushing first keeps typed text from being lost as the selection moves.
    for (QTreeWidgetItemIterator it(rows); *it; ++it)
        if (*it != current && rows->itemWidget(*it, 1)) {
            if (!building) // a rebuilt grid's rows already hold what the model holds
                flushEditorOf(*it);
            // Silenced before it is removed, so no signal it sends on losing the focus puts
            // anything.
            silence(rows->itemWidget(*it, 1));
            rows->removeItemWidget(*it, 1);
        }
    const GridItem *item = itemOf(current);
    showHelp(item);
    // The new row gets a fresh editor built from the model's value.
    if (item && isEditable(*item))
        openEditor(current);
    // Nothing goes out for a change made while building or when no row is current.
    if (!building && item)
        emit selectionChanged(item->caption);
}

void PropertyGrid::openEditor(QTreeWidgetItem *treeItem)
{
    // Callers pass only a row whose item is editable, so item is never null here.
    const GridItem *item = itemOf(treeItem);
    rows->setItemWidget(treeItem, 1, makeEditor(item->caption, *item));
}

QWidget *PropertyGrid::makeEditor(const QString &caption, const GridItem &item)
{
    // put drops text while building, so editors set up or torn down during a rebuild write nothing
    // to the model.
    const auto put = [this, caption](const QString &text) {
        if (!building)
            putValue(caption, text);
    };
    if (item.edit == GridItem::Edit::List)
        return listEditor(item, put);
    if (item.edit == GridItem::Edit::Button)
        return makeButtonOnly(caption, item);
    // A thin frame of its own shows where typing goes: the field's own frame does not fit
    // the row.
    auto *box = new QFrame;
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    box->setLineWidth(1);
    box->setObjectName(QStringLiteral("inplaceEditor"));
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    auto *field = new QLineEdit(item.value);
    field->setObjectName(QStringLiteral("field"));
    field->setFrame(false);
    layout->addWidget(field);
    // editingFinished comes on Return and on losing the focus, so leaving the field puts its text.
    connect(field, &QLineEdit::editingFinished, field, [field, put] { put(field->text()); });
    if (item.edit == GridItem::Edit::TypedButton)
        layout->addWidget(makeButton(caption));
    // Focus given to the box goes on to the field; itemClicked and the key filter rely on this to
    // reach it.
    box->setFocusProxy(field);
    return box;
}

// A row changed only through its "..." button offers nothing to type into: the row shows
// its value as any row does, with the button at its end.
QWidget *PropertyGrid::makeButtonOnly(const QString &caption, const GridItem &item)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("inplaceEditor"));
    // The box lies over the value cell, so it carries the value's tooltip itself.
    box->setToolTip(plainToolTip(item.value));
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(makeButton(caption));
    return box;
}

QToolButton *PropertyGrid::makeButton(const QString &caption)
{
    auto *button = new QToolButton;
    button->setObjectName(QStringLiteral("inplaceButton"));
    button->setText(QStringLiteral("..."));
    // The button reaches its row by caption through pressButton, which checks the row again.
    connect(button, &QToolButton::clicked, this, [this, caption] { pressButton(caption); });
    return button;
}

void PropertyGrid::focusMoved(QWidget *from, QWidget *to)
{
    if (building)
        return;
    // A move between the grid, its rows and its editors emits nothing; from a row's field to a
    // widget outside the grid emits lostFocus.
    const bool wasInside = from && (from == this || isAncestorOf(from));
    const bool isInside = to && (to == this || isAncestorOf(to));
    if (wasInside && !isInside)
        emit lostFocus();
    else if (!wasInside && isInside)
        emit gotFocus();
}

void PropertyGrid::showHelp(const GridItem *item)
{
    // The category row, or no row, leaves the help empty.
    if (!item || item->kind == GridItem::Kind::Category) {
        help->clear();
        return;
    }
    // The caption in bold with the row's help below it, both escaped, so a caption "A<B" goes in
    // as A&lt;B.
    help->setText(QStringLiteral("<b>%1</b><br>%2")
                      .arg(item->caption.toHtmlEscaped(), item->help.toHtmlEscaped()));
}
