#pragma once

#include <QByteArray>

// Where a served page may be held after its first rows: just after the end tag of the first
// table row that ends at or past from, where the engine reads the next tag as markup (not in
// a comment, an attribute, the text of a script, style, textarea or the like). -1 when there
// is none within a few MB past from, or when before it comes what the engine reads in a way
// not followed here: SVG, MathML, a tag in a select other than its options', a template,
// frameset, noscript or plaintext, or an escape of a stateful encoding.
qsizetype firstRowsEnd(const QByteArray &page, qsizetype from);
