/*
 * Shows each balloon tip at most once, remembering a shown tip by a marker file in the example
 * tables folder named "set-tip" plus the tip's key with file-name-unsafe characters
 * percent-encoded. tipNotYetShown both checks and writes the marker, so the first check that
 * passes marks the tip as shown. deleteTipMarkers removes only markers that hold "done", which
 * lets those tips show again. The three show functions differ only in where the balloon points:
 * the control itself, the bottom-right corner of a tree node, or a caret position.
 */
#include "documents/once_only_tips.h"

#include "documents/progress_bar.h"
#include "documents/settings_files.h"
#include "documents/text_files.h"
#include "documents/views/tip_view.h"
#include "documents/workspace.h"
#include "platform/files/folder_paths.h"

#include <QDir>

namespace {

const QString markerPrefix = QStringLiteral("set-tip");
const QString shownMark = QStringLiteral("done");

bool unsafeInFileName(QChar c)
{
    // Control characters, DEL and the listed characters are encoded, "%" among them, so two
    // different keys never encode to the same name.
    return c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("/\\:*?\"<>|%").contains(c);
}

QString encodedKey(const QString &key)
{
    QString out;
    out.reserve(key.size());
    for (const QChar c : key) {
        if (unsafeInFileName(c))
            out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QChar('0')).toUpper();
        else
            out += c;
    }
    return out;
}

// The balloon for a tip not shown before; nothing without a tip view or a control.
void offerTip(QObject *control, std::optional<QPoint> point, const TipText &tip)
{
    TipView *view = workspace().tipView;
    // The checks run in this order, so the marker is written only when a view and a control exist.
    if (!view || !control || !tipNotYetShown(tip.key))
        return;
    QString text = tip.text;
    addCloseHint(text);
    view->showBalloon(control, point, text, tip.title);
}

} // namespace

QObject *tipControl(SlotWindow window, const QString &name)
{
    const TipView *view = workspace().tipView;
    return view ? view->slotControl(window, name) : nullptr;
}

QString tipMarkerPath(const QString &key)
{
    return pathInFolder(exampleTablesPath(), markerPrefix + encodedKey(key));
}

bool tipNotYetShown(const QString &key)
{
    const QString path = tipMarkerPath(key);
    // Any content other than exactly "done" counts as not shown, and the marker is rewritten.
    if (readFile(path) == shownMark)
        return false;
    writeFile(path, shownMark, false);
    return true;
}

void addCloseHint(QString &text)
{
    text += QStringLiteral("\r\n\r\nClick mouse or Esc to close me.");
}

void deleteTipMarkers()
{
    const QDir tables(exampleTablesPath());
    // Only files whose names start with "set-tip" are looked at.
    for (const QString &name : tables.entryList({markerPrefix + QChar('*')}, QDir::Files)) {
        const QString path = tables.filePath(name);
        if (readFile(path) == shownMark)
            deleteFile(path);
    }
}

void showTipAtControl(QObject *control, const TipText &tip)
{
    offerTip(control, std::nullopt, tip);
}

void showTipAtNode(QObject *tree, const TipText &tip)
{
    TipView *view = workspace().tipView;
    // With no view or no tree the rectangle is null and no tip is offered.
    const QRect node = view && tree ? view->nodeRect(tree) : QRect();
    if (!node.isNull())
        offerTip(tree, QPoint(node.right(), node.bottom()), tip);
}

void showTipAtCaret(QObject *control, int x, int y, const TipText &tip)
{
    // Pending events run before the balloon is offered.
    letPendingEventsRun();
    offerTip(control, QPoint(x, y), tip);
}
