#pragma once

#include <QString>

#include <libxml/xmlerror.h>
#include <libxslt/xsltInternals.h>

// Collects what libxml2 and libxslt report during one XSLT run on the calling thread
// instead of printing it. libxml2's handlers are per thread and come back afterwards;
// libxslt's one process-wide handler is routed to the collector of the thread's run.
class ErrorCollector {
public:
    ErrorCollector();
    ~ErrorCollector();
    ErrorCollector(const ErrorCollector &) = delete;
    ErrorCollector &operator=(const ErrorCollector &) = delete;

    // Errors of the transform itself come through its context.
    void collectFrom(xsltTransformContextPtr ctxt);
    // The reports, one trimmed line each, empty lines left out.
    QString text() const;
    // The first error libxml2 reported, in plain words; "" when none was. Of a document
    // that does not parse it is the reason: what the parser reports after it follows from it.
    const QString &firstError() const { return first; }
    void add(const QString &report);
    void addStructured(const xmlError &error);

    static void onGeneric(void *self, const char *format, ...);

private:
    xmlStructuredErrorFunc structured;
    void *structuredContext;
    xmlGenericErrorFunc generic;
    void *genericContext;
    ErrorCollector *outer;
    QString collected;
    QString first;
};

// Sends libxslt's process-wide reports to the collector of the run on the reporting
// thread, or to standard error outside a run; call once.
void routeXsltErrorsToRuns();
