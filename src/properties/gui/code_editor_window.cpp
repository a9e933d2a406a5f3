/*
 * Edits XSL or Xpath code for one pool slot in an MDI subwindow, built once by of() and then
 * reused. CodeBox types a literal tab and accepts only text drags starting with "/", turning a
 * drop into an xpathDropped signal. Every keystroke is mirrored into codeEditorState(entry).code,
 * and insertions are built by the code_editors helpers. Save, Save & Close, Close and the
 * title-bar close run through saveCodeEditor, saveBeforeClosing and checkChange. Geometry lives in
 * twips in the slot's record: applyGeometry turns it into pixels, and move and resize events write
 * it back.
 */
#include "properties/gui/code_editor_window.h"

#include "documents/once_only_tips.h"
#include "documents/views/xml_tree_view.h"
#include "documents/workspace.h"
#include "platform/ui/ui_services.h"
#include "platform/widgets/gui/named_button.h"
#include "properties/code_editors.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QFontDatabase>

namespace {

// Smallest window size in pixels, set in the constructor.
constexpr int leastWidth = 385;
constexpr int leastHeight = 225;

// dragTip is shown on every open, and saveTip after a Save that stored the code.
const TipText dragTip{QStringLiteral("Drag XML to XSL"), QStringLiteral("Coding"),
                      QStringLiteral("You can drag and drop from XML tree directly to the editor. ")};
const TipText saveTip{QStringLiteral("Save in XSL Edit"), QStringLiteral("Edit and Refresh"),
                      QStringLiteral("Web page refreshes when you click Save.\r\nYou can now keep "
                                     "editing and refreshing page with Save button,\r\nor click "
                                     "Cancel to close editor.")};

CodeEditorRecord &record(int index) { return workspace().xslEditForms[size_t(index)]; }

// Twips per pixel: at 96 dpi one pixel is 1440 / 96 = 15 twips. The max keeps a reported DPI of 0
// from dividing by zero.
double twipsX(const QWidget &widget) { return 1440.0 / std::max(1, widget.logicalDpiX()); }
double twipsY(const QWidget &widget) { return 1440.0 / std::max(1, widget.logicalDpiY()); }

// Only text starting with "/" counts as an Xpath dragged from the XML tree. Anything else is
// refused on enter, move and drop.
bool isXpathDrag(const QMimeData *data)
{
    return data && data->hasText() && data->text().startsWith(QChar('/'));
}

} // namespace

void CodeBox::keyPressEvent(QKeyEvent *event)
{
    // Unmodified Tab types a tab instead of moving focus; Shift+Tab and other combinations go to
    // the base class.
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::NoModifier) {
        insertPlainText(QStringLiteral("\t"));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CodeBox::dragEnterEvent(QDragEnterEvent *event)
{
    if (isXpathDrag(event->mimeData()))
        event->acceptProposedAction();
}

void CodeBox::dragMoveEvent(QDragMoveEvent *event)
{
    if (isXpathDrag(event->mimeData())) {
        // The caret follows the pointer, so the reference is inserted where the drop lands.
        setTextCursor(cursorForPosition(event->position().toPoint()));
        event->acceptProposedAction();
    }
}

void CodeBox::dropEvent(QDropEvent *event)
{
    if (!isXpathDrag(event->mimeData()))
        return;
    setTextCursor(cursorForPosition(event->position().toPoint()));
    emit xpathDropped(event->mimeData()->text());
    event->setDropAction(Qt::IgnoreAction); // the reference is inserted, not the text
    event->accept();
}

CodeEditorWindow &CodeEditorWindow::of(int index, QWidget *owner)
{
    // The record's window pointer is set by the constructor, so a slot gets one window, reused on
    // later opens.
    if (auto *window = dynamic_cast<CodeEditorWindow *>(record(index).window))
        return *window;
    // The window is added to the first QMdiArea found under owner. Without one it is never added
    // to an area.
    QMdiArea *area = owner ? owner->findChild<QMdiArea *>() : nullptr;
    auto *window = new CodeEditorWindow(index);
    WindowGeometry &geometry = record(index).geometry;
    if (area) {
        area->addSubWindow(window);
        // A new editor stands where the default arrangement puts editors.
        if (geometry.left == 0 && geometry.top == 0) {
            // When no position is stored, the window goes 3/8 of the area's width across and 1/6
            // of its height down, in twips. For example, an 800×600 area at 96 dpi gives 300 px =
            // 4500 and 100 px = 1500.
            geometry.left = area->width() * 3 / 8 * twipsX(*window);
            geometry.top = area->height() / 6 * twipsY(*window);
        }
    }
    // A record without a positive stored size applies nothing, so the window keeps Qt's default
    // size.
    window->applyGeometry(geometry);
    return *window;
}

CodeEditorWindow::CodeEditorWindow(int index, QWidget *parent)
    : QMdiSubWindow(parent), entry(index), xslc(new CodeBox), asxsl(new QRadioButton),
      asxpath(new QRadioButton), ipars(new QComboBox), prelist(new QComboBox)
{
    setObjectName(QStringLiteral("xslEdit"));
    // Closing only hides the window (closeEvent ignores the close), so the object and its widgets
    // last for the slot's next open.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("XSL code"));
    setMinimumSize(leastWidth, leastHeight);
    auto *content = new QWidget;
    xslc->setObjectName(QStringLiteral("xslc"));
    xslc->setLineWrapMode(QPlainTextEdit::NoWrap);
    xslc->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    bok = namedButton("bok", QStringLiteral("Save"), nullptr, content);
    QPushButton *sic = namedButton("sic", QStringLiteral("Save && Close"), nullptr, content);
    QPushButton *bclose = namedButton("bclose", QStringLiteral("Close"), nullptr, content);

    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *top = new QHBoxLayout;
    top->addWidget(makeInsertPanel());
    top->addWidget(xslc, 1);
    layout->addLayout(top, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(sic);
    buttons->addStretch();
    buttons->addWidget(bok);
    buttons->addWidget(bclose);
    layout->addLayout(buttons);
    setWidget(content);

    // Every edit is copied into the pool state at once, so saves and checkChange read the state
    // rather than the widget.
    connect(xslc, &QPlainTextEdit::textChanged, this,
            [this] { codeEditorState(entry).code = xslc->toPlainText(); });
    connect(xslc, &CodeBox::xpathDropped, this, [this](const QString &xpath) {
        // A dropped Xpath is inserted as a reference relative to the editor's node, in the form
        // the radio buttons choose.
        insert(xmlReference(entry, xpath, insertForm()));
    });
    connect(bok, &QPushButton::clicked, this, &CodeEditorWindow::bok_Click);
    connect(sic, &QPushButton::clicked, this, &CodeEditorWindow::sic_Click);
    connect(bclose, &QPushButton::clicked, this, &CodeEditorWindow::bclose_Click);
    record(index).window = this;
}

CodeEditorWindow::~CodeEditorWindow()
{
    // The pointer is cleared only if it still points here, so a newer window registered for the
    // slot is kept.
    if (record(entry).window == this)
        record(entry).window = nullptr;
}

// Builds the left column: the drop-form radio buttons, then three rows of label, optional list and
// Insert button. The rows are wired through a table of member-function pointers.
QWidget *CodeEditorWindow::makeInsertPanel()
{
    auto *panel = new QWidget;
    panel->setFixedWidth(175);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *frame = new QGroupBox(QStringLiteral("Drop from XML tree as"));
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *options = new QHBoxLayout(frame);
    options->setContentsMargins(4, 2, 4, 2);
    asxsl->setObjectName(QStringLiteral("asxsl"));
    asxsl->setText(QStringLiteral("xsl:value-of"));
    asxsl->setChecked(true);
    asxpath->setObjectName(QStringLiteral("asxpath"));
    asxpath->setText(QStringLiteral("Xpath"));
    options->addWidget(asxsl);
    options->addWidget(asxpath);
    layout->addWidget(frame);

    ipars->setObjectName(QStringLiteral("ipars"));
    prelist->setObjectName(QStringLiteral("prelist"));
    prelist->addItems(predefinedVariables());
    // No variable is selected until the first open picks the first one.
    prelist->setCurrentIndex(-1);
    const struct {
        const char *label;
        QComboBox *list;
        const char *name;
        const char *tip;
        void (CodeEditorWindow::*run)();
    } inserts[] = {
        {"From XML Tree", nullptr, "insertX", "Insert code to XML element",
         &CodeEditorWindow::insertx_Click},
        {"Input parameters", ipars, "insertP", "Insert code for input parameter",
         &CodeEditorWindow::insertP_Click},
        {"Variables", prelist, "predef", "Insert code for variable",
         &CodeEditorWindow::predef_Click},
    };
    for (const auto &insert : inserts) {
        layout->addWidget(new QLabel(QString::fromLatin1(insert.label)));
        auto *row = new QHBoxLayout;
        if (insert.list)
            row->addWidget(insert.list, 1);
        QPushButton *push = namedButton(insert.name, QStringLiteral("Insert"), insert.tip, panel);
        row->addWidget(push);
        layout->addLayout(row);
        connect(push, &QPushButton::clicked, this, insert.run);
    }
    layout->addStretch();
    return panel;
}

void CodeEditorWindow::open(const QString &caption)
{
    const CodeEditorState &state = codeEditorState(entry);
    // A copy is passed because setPlainText emits textChanged, and its handler reassigns
    // state.code.
    const QString code = state.code;
    xslc->setPlainText(code);
    ipars->clear();
    // Input parameters are reloaded on every open, since they are read from the current table.
    ipars->addItems(parameterNames());
    ipars->setCurrentIndex(ipars->count() > 0 ? 0 : -1);
    // A variable the user picked earlier stays selected; only an unselected list gets its first
    // item.
    if (prelist->currentIndex() < 0)
        prelist->setCurrentIndex(0);
    setWindowTitle(caption);
    showOptions();
    show();
    markShown(true);
    raise();
    xslc->setFocus();
    showTipAtControl(xslc, dragTip);
}

void CodeEditorWindow::showOptions()
{
    const QString kind = record(entry).myFunction;
    // Xpath and eliminate editors hold bare Xpath, so the xsl:value-of form is switched off and
    // disabled. For other kinds the user's last choice stays.
    const bool xpathOnly = kind == QLatin1String("xpath") || kind == QLatin1String("eliminate");
    if (xpathOnly)
        asxpath->setChecked(true);
    asxsl->setEnabled(!xpathOnly);
}

InsertForm CodeEditorWindow::insertForm() const
{
    return asxsl->isChecked() ? InsertForm::asxsl : InsertForm::asxpath;
}

void CodeEditorWindow::insert(const QString &text)
{
    xslc->insertPlainText(text);
    xslc->setFocus();
}

void CodeEditorWindow::insertP_Click()
{
    // An empty parameter list leaves index -1, which ends in this message.
    if (ipars->currentIndex() < 0) {
        ui().message(QStringLiteral("Please select input parameter first."));
        return;
    }
    insert(variableReference(ipars->currentText(), insertForm()));
}

void CodeEditorWindow::predef_Click()
{
    if (prelist->currentIndex() < 0) {
        ui().message(QStringLiteral("Please select variable first."));
        return;
    }
    insert(variableReference(variableOf(prelist->currentText()), insertForm()));
}

void CodeEditorWindow::insertx_Click()
{
    const XmlTreeView *xml = workspace().currentViews().parser;
    // With no XML tree view the target is empty, and xmlReference works from that.
    insert(xmlReference(entry, xml ? xml->selectedXpath() : QString(), insertForm()));
}

// A refused save selects what the syntax check refused; true when nothing was refused.
bool CodeEditorWindow::syntaxAccepted(const CodeSaveResult &result)
{
    if (result.syntax.ok)
        return true;
    QTextCursor cursor(xslc->document());
    // The check's span becomes the selection: start 10 with length 4 selects characters 10 to 13.
    cursor.setPosition(result.syntax.selectionStart);
    cursor.setPosition(result.syntax.selectionStart + result.syntax.selectionLength,
                       QTextCursor::KeepAnchor);
    xslc->setTextCursor(cursor);
    xslc->setFocus();
    return false;
}

void CodeEditorWindow::bok_Click()
{
    const CodeSaveResult result = saveCodeEditor(entry);
    // The tip appears only when the code passed the check and was stored. A failed store has
    // already shown its message.
    if (syntaxAccepted(result) && result.saved)
        showTipAtControl(bok, saveTip);
}

// Code the syntax check refused keeps the editor open, with the refusal said once.
void CodeEditorWindow::sic_Click()
{
    if (syntaxAccepted(saveBeforeClosing(entry)))
        closeEditor();
}

void CodeEditorWindow::bclose_Click()
{
    // checkChange may save or ask first; a cancel or refused save keeps the window open.
    if (checkChange(entry))
        closeEditor();
}

void CodeEditorWindow::closeEditor()
{
    // Hiding keeps the window for the slot. xslEditShown is cleared only while the record exists.
    hide();
    markShown(false);
}

void CodeEditorWindow::closeEvent(QCloseEvent *event)
{
    // The close is always ignored and handled like Close, so the title-bar button asks about
    // unsaved code too.
    event->ignore();
    bclose_Click();
}

void CodeEditorWindow::applyGeometry(const WindowGeometry &geometry)
{
    if (geometry.width <= 0 || geometry.height <= 0)
        return;
    // applying stops the move and resize events raised by setGeometry from writing geometry back
    // mid-apply. A stored width of 4500 twips at 96 dpi becomes 300 px.
    applying = true;
    setGeometry(int(geometry.left / twipsX(*this)), int(geometry.top / twipsY(*this)),
                int(geometry.width / twipsX(*this)), int(geometry.height / twipsY(*this)));
    applying = false;
}

void CodeEditorWindow::setShown(bool shown) { setVisible(shown); }

void CodeEditorWindow::markShown(bool shown)
{
    CodeEditorRecord &editor = record(entry);
    if (editor.exists)
        editor.xslEditShown = shown;
}

void CodeEditorWindow::recordGeometry()
{
    CodeEditorRecord &editor = record(entry);
    // Minimised or maximised positions are not recorded, so restoring keeps the normal geometry. A
    // record that no longer exists records nothing.
    if (applying || !editor.exists || isMinimized() || isMaximized())
        return;
    editor.geometry = {x() * twipsX(*this), y() * twipsY(*this), width() * twipsX(*this),
                       height() * twipsY(*this)};
}

void CodeEditorWindow::moveEvent(QMoveEvent *event)
{
    QMdiSubWindow::moveEvent(event);
    recordGeometry();
}

void CodeEditorWindow::resizeEvent(QResizeEvent *event)
{
    QMdiSubWindow::resizeEvent(event);
    recordGeometry();
}
