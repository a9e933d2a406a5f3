/*
 * Puts the program's dialogs on Qt: message boxes, a text prompt, file, colour and font dialogs,
 * the preview browser window and detached processes. Every dialog takes its parent from the
 * function given at construction, called again on each use. The message boxes all go through one
 * helper that shows their text as plain text, and the button pressed is mapped to an Answer. The
 * colour and font dialogs keep the last choice in members and start from it the next time.
 */
#include "platform/ui/gui/qt_ui_services.h"

#include "platform/pages/gui/browser_window.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

// parent may be null; then every dialog opens without a parent.
QtUiServices::QtUiServices(QWidget *(*parent)()) : parentOf(parent) {}

QWidget *QtUiServices::dialogParent() const { return parentOf ? parentOf() : nullptr; }

namespace {

// The box has the application's name as its title and no icon; exec gives back the StandardButton
// pressed as an int, cast back here.
QMessageBox::StandardButton ask(QWidget *parent, const QString &text,
                                QMessageBox::StandardButtons buttons)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), QString(), buttons,
                    parent);
    // What a box says names tables, files and errors: shown as typed, never as a page.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    return QMessageBox::StandardButton(box.exec());
}

UiServices::Answer answerOf(QMessageBox::StandardButton button)
{
    // Any button other than Yes or No, Cancel included, counts as Cancel.
    switch (button) {
    case QMessageBox::Yes:
        return UiServices::Answer::Yes;
    case QMessageBox::No:
        return UiServices::Answer::No;
    default:
        return UiServices::Answer::Cancel;
    }
}

} // namespace

void QtUiServices::message(const QString &text) { ask(dialogParent(), text, QMessageBox::Ok); }

UiServices::Answer QtUiServices::askYesNo(const QString &text)
{
    const auto button = ask(dialogParent(), text, QMessageBox::Yes | QMessageBox::No);
    // Anything but Yes counts as No.
    return button == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

UiServices::Answer QtUiServices::askYesNoCancel(const QString &text)
{
    return answerOf(
        ask(dialogParent(), text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel));
}

UiServices::Answer QtUiServices::askOkCancel(const QString &text)
{
    const auto button = ask(dialogParent(), text, QMessageBox::Ok | QMessageBox::Cancel);
    return button == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

QString QtUiServices::inputBox(const QString &prompt, const QString &title,
                               const QString &initial, bool *ok)
{
    // ok, when given, tells whether the dialog was accepted; a cancelled dialog returns a null
    // string.
    return QInputDialog::getText(dialogParent(), title, prompt, QLineEdit::Normal, initial, ok);
}

// Turns a filter of description|patterns pairs, its patterns split by ';', into Qt's "description
// (patterns)" entries joined by ";;". For "Tables|*.xml;*.csv|All|*.*" the loop runs at 0 and 2
// and gives "Tables (*.xml *.csv);;All (*.*)"; a last description without patterns is dropped.
QString qtNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QChar('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append(parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(';', ' ') +
                       QChar(')'));
    return filters.join(QStringLiteral(";;"));
}

QString QtUiServices::fileDialog(const FileDialogRequest &request)
{
    // Without a starting folder the dialog opens in the home folder.
    const QString folder = request.initDir.isEmpty() ? QDir::homePath() : request.initDir;
    QFileDialog dialog(dialogParent(), request.title, folder, qtNameFilters(request.filter));
    if (request.isSave) {
        // The program asks its own overwrite questions.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        // An open dialog accepts only a file that exists.
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // Cancelling, or accepting with no file chosen, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtUiServices::chooseColor(const QString &initial)
{
    // Without a colour to start from, the dialog starts at the colour chosen last.
    const QColor preset(initial);
    // A name QColor cannot parse counts the same as no name.
    const QColor chosen =
        QColorDialog::getColor(preset.isValid() ? preset : colourShown, dialogParent());
    // A cancelled dialog returns an invalid colour; the colour kept for next time stays as it was.
    if (!chosen.isValid())
        return {};
    colourShown = chosen;
    // Upper-case #RRGGBB, as "#1A2B3C".
    return chosen.name(QColor::HexRgb).toUpper();
}

std::optional<UiServices::FontChoice> QtUiServices::chooseFont(const FontPreset &preset)
{
    // Only the parts the preset gives change the font chosen last; a size of zero or less keeps
    // the last size.
    if (preset.italic)
        fontShown.setItalic(*preset.italic);
    if (preset.bold)
        fontShown.setBold(*preset.bold);
    if (preset.size && *preset.size > 0)
        fontShown.setPointSize(*preset.size);
    if (preset.name)
        fontShown.setFamily(*preset.name);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, fontShown, dialogParent());
    // On cancel the kept font stays as it was, presets applied.
    if (!ok)
        return std::nullopt;
    fontShown = chosen;
    // The size goes back as pointSizeF, which may be fractional.
    return FontChoice{chosen.italic(), chosen.bold(), chosen.pointSizeF(), chosen.family()};
}

void QtUiServices::openInBrowser(const QString &pathOrUrl, const QString &untitledCaption)
{
    // fromUserInput takes a local path and a web address alike, so either opens in the browser
    // window.
    BrowserWindow::open(QUrl::fromUserInput(pathOrUrl), dialogParent(), untitledCaption);
}

bool QtUiServices::startDetached(const QString &program, const QStringList &arguments)
{
    // Returns whether the process started; it is not waited for.
    return QProcess::startDetached(program, arguments);
}
