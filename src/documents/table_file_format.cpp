/*
 * Checks and splits the control-character layout of the table file. Separators are stripped from
 * written text, the head before the first Chr(5) is tested for the root record, and the tail is
 * cut into side-file pieces in extension order.
 */
#include "documents/table_file_format.h"

#include <algorithm>

const QStringList &sideFileExtensions()
{
    static const QStringList extensions{".xmf", ".xsl", ".txp", ".txi", ".xmp", ".tic"};
    return extensions;
}

QString cleanField(const QString &field)
{
    // The four separators are consecutive code points, so one range test catches all of them.
    const auto isSeparator = [](QChar c) { return c >= fieldSeparator && c <= sideFileMark; };
    if (std::none_of(field.cbegin(), field.cend(), isSeparator))
        return field;
    QString clean = field;
    clean.removeIf(isSeparator);
    return clean;
}

QString cleanSidePiece(const QString &piece)
{
    if (!piece.contains(sideFileMark))
        return piece;
    QString clean = piece;
    clean.remove(sideFileMark);
    return clean;
}

bool isTableFileText(const QString &text)
{
    static const QString rootRecord =
        QStringLiteral("Properties") + fieldSeparator + QStringLiteral("Properties") + recordEnd;
    const QStringView head = QStringView(text).left(text.indexOf(sideFileMark));
    const qsizetype pathEnd = head.indexOf(sectionEnd);
    if (pathEnd < 0)
        return false;
    const QStringView rest = head.mid(pathEnd + 1);
    // The second test accepts a file cut short; for example a rest of "Prop" is a prefix of the
    // root record and passes.
    return rest.startsWith(rootRecord) || QStringView(rootRecord).startsWith(rest);
}

QStringList embeddedSidePieces(const QString &tableText)
{
    QStringList pieces;
    qsizetype start = tableText.indexOf(sideFileMark);
    if (start < 0)
        return pieces;
    ++start;
    // Stops after six pieces, so a caller that indexes sideFileExtensions by piece stays in range.
    while (pieces.size() < sideFileExtensions().size()) {
        const qsizetype end = tableText.indexOf(sideFileMark, start);
        if (end < 0)
            break;
        pieces.append(tableText.mid(start, end - start));
        start = end + 1;
    }
    return pieces;
}
