#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTextDocument>

// What the user sees of a tooltip: its text as it stands, or, when Qt takes it for rich text,
// the text of that rich text (a picture shows as one object character).
inline QString toolTipShown(const QString &tip)
{
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument rich;
    rich.setHtml(tip);
    return rich.toPlainText();
}

// The places of the open windows where a typed text shows: every label holding it, and every
// tooltip (of a widget or of an item of a view) that holds it, plain or escaped. Each says
// where it is and whether it shows the text as typed: a label that takes nothing for rich
// text, a tooltip whose shown text holds it.
struct TypedTextPlace {
    QString where;
    bool asTyped;
};

inline void addToolTipPlace(QList<TypedTextPlace> &places, const QString &typed,
                            const QString &tip, const QString &where)
{
    if (tip.contains(typed) || tip.contains(typed.toHtmlEscaped()))
        places.append({where + " tooltip", toolTipShown(tip).contains(typed)});
}

inline void addItemPlaces(QList<TypedTextPlace> &places, const QString &typed,
                          const QAbstractItemModel &model, const QModelIndex &parent,
                          const QString &where)
{
    for (int row = 0; row < model.rowCount(parent); ++row)
        for (int column = 0; column < model.columnCount(parent); ++column) {
            const QModelIndex index = model.index(row, column, parent);
            addToolTipPlace(places, typed, model.data(index, Qt::ToolTipRole).toString(), where);
            if (column == 0)
                addItemPlaces(places, typed, model, index, where);
        }
}

inline QList<TypedTextPlace> placesShowing(const QString &typed)
{
    QList<TypedTextPlace> places;
    for (QWidget *widget : QApplication::allWidgets()) {
        const QString where = QString::fromLatin1(widget->metaObject()->className()) + ' ' +
                              widget->objectName();
        if (auto *label = qobject_cast<QLabel *>(widget); label && label->text().contains(typed))
            places.append({where, label->textFormat() == Qt::PlainText});
        addToolTipPlace(places, typed, widget->toolTip(), where);
        auto *view = qobject_cast<QAbstractItemView *>(widget);
        if (view && view->model() && !qobject_cast<QHeaderView *>(view)) // a header shows no items
            addItemPlaces(places, typed, *view->model(), view->rootIndex(), where);
    }
    return places;
}
