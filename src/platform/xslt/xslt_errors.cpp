/*
 * Collects libxml2 and libxslt reports for one run on the calling thread: the constructor saves
 * that thread's libxml2 handlers and the collector already active, then installs its own, and the
 * destructor puts all three back, so collectors nest and must end in reverse order. Reports are
 * appended up to a cap, and text() returns them as trimmed, non-empty lines.
 */
#include "platform/xslt/xslt_errors.h"

#include "platform/xml/xml_parse.h"

#include <QStringList>

#include <libxml/xmlerror.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>

namespace {

// A runaway stylesheet may report without end (xsl:message in a loop).
constexpr qsizetype maxCollected = 64 * 1024;

// Read by the one process-wide libxslt handler, so each thread's reports reach its own run's
// collector.
thread_local ErrorCollector *currentCollector = nullptr;

void onStructured(void *self, xmlErrorPtr error)
{
    if (error && error->message)
        static_cast<ErrorCollector *>(self)->addStructured(*error);
}

void reportToRunOnThisThread(void *, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    if (currentCollector)
        currentCollector->add(QString::vasprintf(format, args));
    else
        std::vfprintf(stderr, format, args);
    va_end(args);
}

} // namespace

ErrorCollector::ErrorCollector()
    : structured(xmlStructuredError), structuredContext(xmlStructuredErrorContext),
      generic(xmlGenericError), genericContext(xmlGenericErrorContext), outer(currentCollector)
{
    xmlSetStructuredErrorFunc(this, onStructured);
    xmlSetGenericErrorFunc(this, onGeneric);
    currentCollector = this;
}

ErrorCollector::~ErrorCollector()
{
    currentCollector = outer;
    xmlSetStructuredErrorFunc(structuredContext, structured);
    xmlSetGenericErrorFunc(genericContext, generic);
}

void ErrorCollector::collectFrom(xsltTransformContextPtr ctxt)
{
    // The context's own handler, so transform errors reach this collector through onGeneric.
    xsltSetTransformErrorFunc(ctxt, this, onGeneric);
}

QString ErrorCollector::text() const
{
    QStringList lines;
    for (const QString &line : collected.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines << trimmed;
    }
    return lines.join(u'\n');
}

void ErrorCollector::add(const QString &report)
{
    // Past the cap reports are dropped and one that only partly fits is cut: with 65530 collected,
    // a 10-character report adds 6.
    if (collected.size() < maxCollected)
        collected += report.left(maxCollected - collected.size());
}

void ErrorCollector::addStructured(const xmlError &error)
{
    add(QString::fromUtf8(error.message) + u'\n');
    // Warnings never set it, and only the first error does.
    if (first.isEmpty() && error.level >= XML_ERR_ERROR)
        first = xmlParseErrorOf(error).reason;
}

void ErrorCollector::onGeneric(void *self, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    static_cast<ErrorCollector *>(self)->add(QString::vasprintf(format, args));
    va_end(args);
}

void routeXsltErrorsToRuns() { xsltSetGenericErrorFunc(nullptr, reportToRunOnThisThread); }
