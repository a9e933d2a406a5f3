/*
 * Escapes the text into a paragraph that keeps its spacing; empty stays empty.
 */
#include "platform/ui/plain_tool_tip.h"

QString plainToolTip(const QString &text)
{
    if (text.isEmpty())
        return {}; // no tooltip at all
    return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}
