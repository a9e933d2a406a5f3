#include "platform/xml/xml_file_input.h"

#include <QByteArray>
#include <QList>

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <utility>

namespace {

// The gate of the reads on this thread; null: none, and nothing is read.
thread_local GatedReads *gatedReads = nullptr;

// Loads libxml2 may still make on this thread: the document of the parse under way.
thread_local int ownDocumentLoads = 0;
xmlExternalEntityLoader libraryLoader = nullptr;

// The length of the URI scheme in front of ':' (one letter is a drive, no scheme); 0: none.
qsizetype schemeLength(const QByteArray &uri)
{
    qsizetype length = 0;
    while (length < uri.size() && (std::isalnum(static_cast<unsigned char>(uri[length])) ||
                                   uri[length] == '+' || uri[length] == '-' ||
                                   uri[length] == '.'))
        ++length;
    return length > 1 && length < uri.size() && uri[length] == ':' ? length : 0;
}

// The paths a URI may name, in the order libxml2 itself tries them: a file URL names its
// unescaped path on this machine; a plain path names itself, then itself unescaped.
// None for another scheme or another host.
QList<QByteArray> candidatePaths(const QByteArray &uri)
{
    const qsizetype scheme = schemeLength(uri);
    if (scheme == 0)
        return {uri, QByteArray::fromPercentEncoding(uri)};
    if (uri.left(scheme).toLower() != "file")
        return {};
    QByteArray rest = uri.mid(scheme + 1);
    if (rest.startsWith("//")) {
        const qsizetype pathStart = rest.indexOf('/', 2);
        const QByteArray host = rest.mid(2, pathStart < 0 ? -1 : pathStart - 2).toLower();
        if (pathStart < 0 || !(host.isEmpty() || host == "localhost"))
            return {};
        rest = rest.mid(pathStart);
    }
    return {QByteArray::fromPercentEncoding(rest)};
}

void refuse(const char *uri, const char *why)
{
    xmlGenericError(xmlGenericErrorContext, "%s %s\n", uri, why);
}

// The open descriptor of the file at one of the paths that the gate lets through, or -1.
int openGated(const char *uri)
{
    const QList<QByteArray> paths = candidatePaths(uri);
    if (paths.isEmpty()) {
        refuse(uri, "is not a local file: only local files are read.");
        return -1;
    }
    for (const QByteArray &path : paths) {
        struct stat status;
        if (stat(path.constData(), &status) != 0)
            continue;
        static const TableFileGate noTable;
        int fd = -1;
        const QString why = openThroughGate(gatedReads ? gatedReads->gate : noTable, path, fd);
        if (why.isEmpty())
            return fd;
        if (gatedReads)
            gatedReads->refusedAny = true;
        refuse(uri, ("is not read: " + why).toUtf8().constData());
        return -1;
    }
    return -1; // libxml2 says it could not load the file
}

xmlParserInputBufferPtr openInput(const char *uri, xmlCharEncoding encoding)
{
    if (!uri)
        return nullptr;
    const int fd = openGated(uri);
    if (fd < 0)
        return nullptr;
    xmlParserInputBufferPtr input = xmlParserInputBufferCreateFd(fd, encoding);
    if (!input)
        close(fd);
    return input; // closes the descriptor when it is freed
}

// libxml2 asks for the document a parse reads before anything else it reads.
xmlParserInputPtr ownDocumentOnly(const char *uri, const char *id, xmlParserCtxtPtr ctxt)
{
    if (ownDocumentLoads > 0) {
        --ownDocumentLoads;
        return libraryLoader(uri, id, ctxt);
    }
    refuse(uri ? uri : id ? id : "", "is not read: a document's DTD and external entities are not loaded.");
    return nullptr;
}

} // namespace

void installXmlFileInput()
{
    xmlThrDefParserInputBufferCreateFilenameDefault(openInput);
    xmlParserInputBufferCreateFilenameDefault(openInput);
    libraryLoader = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(ownDocumentOnly);
}

OwnDocumentLoad::OwnDocumentLoad() : previous(std::exchange(ownDocumentLoads, 1)) {}

OwnDocumentLoad::~OwnDocumentLoad() { ownDocumentLoads = previous; }

GatedReads::GatedReads(const TableFileGate &gate)
    : gate(gate), previous(std::exchange(gatedReads, this))
{
}

GatedReads::~GatedReads() { gatedReads = previous; }
