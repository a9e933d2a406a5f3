/*
 * Switches the label to plain text first, then sets the text.
 */
#include "platform/ui/gui/plain_label.h"

#include <QLabel>

void setPlainText(QLabel *label, const QString &text)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
}
