/*
 * Lists the local regular files that a stylesheet's text reads, for example "lib/a.xsl" from
 * "/s/main.xsl", which resolves to "/s/lib/a.xsl". The text is parsed, and the walk gathers two
 * kinds of reference. One is the href of each XSLT import or include; the other is each quoted
 * literal inside a document() call in any attribute. Each href is resolved against the path of the
 * stylesheet that holds it, and imported or included stylesheets are parsed and followed in turn.
 * Every path is listed once, in the order it was found.
 */
#include "platform/xml/stylesheet_local_files.h"

#include "platform/xml/xml_file_input.h"
#include "platform/xml/xml_library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <libxml/parser.h>
#include <libxslt/xsltInternals.h>

namespace {

// A stylesheet that fails to parse gives a null document, which readsOf treats as reading nothing.
constexpr int parseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

struct Reads {
    QStringList stylesheets;
    QStringList documents;
};

QString text(const xmlChar *value) { return QString::fromUtf8(reinterpret_cast<const char *>(value)); }

bool isStylesheetLink(xmlNodePtr element, xmlAttrPtr attribute)
{
    // Only the unprefixed href attribute of an import or include element in the XSLT namespace
    // counts as a link.
    return element->ns && xmlStrEqual(element->ns->href, XSLT_NAMESPACE) &&
           (xmlStrEqual(element->name, BAD_CAST "import") ||
            xmlStrEqual(element->name, BAD_CAST "include")) &&
           !attribute->ns && xmlStrEqual(attribute->name, BAD_CAST "href");
}

void addDocumentLiterals(const QString &value, QStringList &documents)
{
    // Matches document('a.xml') or document("a.xml") and captures a.xml. A call whose argument is
    // an expression, or whose literal holds a quote, is not matched.
    static const QRegularExpression call(QStringLiteral(R"(\bdocument\s*\(\s*(['"])([^'"]*)\1)"));
    for (QRegularExpressionMatchIterator it = call.globalMatch(value); it.hasNext();)
        documents.append(it.next().captured(2));
}

void collect(xmlNodePtr node, Reads &reads)
{
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        for (xmlAttrPtr a = node->properties; a; a = a->next) {
            // The attribute's value is a new copy, freed once it has been read.
            xmlChar *value = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a));
            if (isStylesheetLink(node, a))
                reads.stylesheets.append(text(value));
            else
                addDocumentLiterals(text(value), reads.documents);
            xmlFree(value);
        }
        collect(node->children, reads);
    }
}

// What a parsed stylesheet reads; the document is freed.
Reads readsOf(xmlDocPtr doc)
{
    Reads reads;
    if (!doc)
        return reads;
    collect(xmlDocGetRootElement(doc), reads);
    xmlFreeDoc(doc);
    return reads;
}

// The regular file an href names from the stylesheet at base; "" for none.
QString localFile(const QString &href, const QString &base)
{
    // A relative href resolves against the stylesheet's own file URL. An href with another scheme,
    // such as http, is not a local file and gives "".
    const QUrl url = QUrl::fromLocalFile(base).resolved(QUrl(href));
    if (!url.isLocalFile())
        return {};
    const QString path = QDir::cleanPath(url.toLocalFile());
    // The stylesheet itself, missing paths and directories give "".
    return path != QDir::cleanPath(base) && QFileInfo(path).isFile() ? path : QString();
}

class Walk {
public:
    QStringList found;

    void follow(const Reads &reads, const QString &base)
    {
        for (const QString &href : reads.stylesheets) {
            const QString path = localFile(href, base);
            // add refuses an empty or already-listed path, which also stops import cycles.
            if (!add(path)) // read as the transform reads it: regular files only
                continue;
            // Lets libxml2's loader load this one file while DTDs and external entities stay
            // refused.
            const OwnDocumentLoad load;
            follow(readsOf(xmlReadFile(QFile::encodeName(path).constData(), nullptr, parseOptions)),
                   path);
        }
        // Documents are only listed, never parsed or followed.
        for (const QString &href : reads.documents)
            add(localFile(href, base));
    }

private:
    bool add(const QString &path)
    {
        if (path.isEmpty() || found.contains(path))
            return false;
        found.append(path);
        return true;
    }
};

} // namespace

QStringList localFilesRead(const QString &xslText, const QString &xslPath)
{
    initXmlLibrary();
    const QByteArray bytes = xslText.toUtf8();
    Walk walk;
    // The text is parsed from memory, so the stylesheet's own path never enters found.
    walk.follow(readsOf(xmlReadMemory(bytes.constData(), int(bytes.size()), "stylesheet.xsl",
                                      "UTF-8", parseOptions)),
                xslPath);
    return walk.found;
}
