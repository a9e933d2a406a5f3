#pragma once

#include "platform/xslt/xslt_run_limits.h"

// The bounds of a run that reads as a trusted table's run does, over the XML document the
// user chose.
inline XsltLimits trustedRunOf(const QString &document)
{
    XsltLimits limits;
    limits.files = trustedTableGate(document);
    return limits;
}
inline XsltLimits trustedRun() { return trustedRunOf({}); }
