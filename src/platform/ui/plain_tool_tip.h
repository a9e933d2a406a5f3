#pragma once

#include <QString>

// A text that comes from a table, a file name or an error, as a tooltip shows it. Qt takes
// every tooltip that looks like HTML for rich text, pictures and links included; so the text
// goes escaped inside a rich-text paragraph that keeps its spaces and line breaks and wraps
// nothing, and the tooltip shows it as typed, laid out as a plain one.
QString plainToolTip(const QString &text);
