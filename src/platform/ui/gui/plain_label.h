#pragma once

#include <QString>

class QLabel;

// Shows a text that comes from a table, a file name or an error in the label, as typed: the
// label never takes it for rich text, so it loads no picture and opens no link. Tooltips take
// such a text as plainToolTip (platform/ui/plain_tool_tip.h) makes it.
void setPlainText(QLabel *label, const QString &text);
