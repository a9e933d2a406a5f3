/*
 * Turns a document's bytes into text the way the XML parser reads them, and rewrites a text's
 * declaration to name UTF-8 before it is written back. xmlTextOf tries a non-UTF-8 byte order mark
 * first, then the encoding named in the declaration within the first 200 bytes, converted by
 * libxml2's handlers, and last the common text-file decoding. withUtf8Declaration uses the same
 * pattern to find the encoding name it replaces.
 */
#include "designer/xml_text.h"

#include "documents/text_files.h"
#include "platform/xml/xml_library.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <libxml/encoding.h>
#include <libxml/tree.h>
#include <memory>
#include <optional>

namespace {

// The declaration and the encoding it names (capture 2).
const QRegularExpression &declaredEncodingPattern()
{
    // Optional mark and whitespace, "<?xml", then lazily up to "encoding=" and its quote without
    // passing a ">"; the name must start with a letter.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\x{FEFF}?\s*<\?xml[^>]*?\sencoding\s*=\s*["'])([A-Za-z][A-Za-z0-9._-]*))"));
    return pattern;
}

QString declaredEncoding(const QByteArray &bytes)
{
    constexpr qsizetype declarationLength = 200;
    // Latin-1 maps each byte to one character, so an ASCII declaration is read as written in any
    // single-byte or UTF-8 file.
    return declaredEncodingPattern().match(QString::fromLatin1(bytes.left(declarationLength))).captured(2);
}

std::optional<QString> decodeWithLibxml(const QByteArray &bytes, const QString &encoding)
{
    initXmlLibrary();
    xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(encoding.toLatin1().constData());
    if (!handler)
        return std::nullopt;
    const std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> in(xmlBufferCreate(), xmlBufferFree);
    const std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> out(xmlBufferCreate(), xmlBufferFree);
    xmlBufferAdd(in.get(), reinterpret_cast<const xmlChar *>(bytes.constData()), int(bytes.size()));
    const int written = xmlCharEncInFunc(handler, out.get(), in.get());
    xmlCharEncCloseFunc(handler);
    // A conversion error, or input bytes left unconverted, counts as failure so the caller falls
    // back.
    if (written < 0 || xmlBufferLength(in.get()) != 0)
        return std::nullopt;
    return QString::fromUtf8(reinterpret_cast<const char *>(xmlBufferContent(out.get())),
                             xmlBufferLength(out.get()));
}

} // namespace

QString xmlTextOf(const QByteArray &bytes)
{
    const std::optional<QStringConverter::Encoding> marked =
        QStringConverter::encodingForData(bytes, u'<');
    if (marked && *marked != QStringConverter::Utf8)
        return QStringDecoder(*marked).decode(bytes);
    const QString declared = declaredEncoding(bytes);
    // "utf-8" in any case skips libxml2; an unknown name or a failed conversion also falls through
    // to decodeText.
    if (!declared.isEmpty() && declared.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0)
        if (const std::optional<QString> text = decodeWithLibxml(bytes, declared))
            return *text;
    return decodeText(bytes);
}

QString withUtf8Declaration(const QString &text)
{
    QString result = text;
    const QRegularExpressionMatch declaration = declaredEncodingPattern().match(text);
    // Only capture 2, the encoding name, is replaced; a declaration without an encoding, or no
    // declaration, leaves the text unchanged.
    if (declaration.hasMatch())
        result.replace(declaration.capturedStart(2), declaration.capturedLength(2),
                       QStringLiteral("UTF-8"));
    return result;
}
