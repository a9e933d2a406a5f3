#include "platform/pages/gui/loading_rows.h"

#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

// Runs in the program's own script world as the document is made, before any of its
// markup is read; the sheet is one of the document's own, not the page's.
const char rowsHold[] = R"(
(function () {
    var held = new CSSStyleSheet();
    held.replaceSync('tr:nth-child(n+1000) { display: none !important }');
    document.adoptedStyleSheets = document.adoptedStyleSheets.concat([held]);
    window.showHeldRows = function () {
        document.adoptedStyleSheets = document.adoptedStyleSheets.filter(function (s) { return s !== held; });
    };
    document.addEventListener('DOMContentLoaded', window.showHeldRows);
})();
)";

} // namespace

void holdRowsWhileLoading(QWebEnginePage *page)
{
    QWebEngineScript script;
    script.setName(QStringLiteral("tarvik-rows-hold"));
    script.setSourceCode(QLatin1String(rowsHold));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    page->scripts().insert(script);
}

void showHeldRows(QWebEnginePage *page)
{
    page->runJavaScript(QStringLiteral("window.showHeldRows && window.showHeldRows()"),
                        QWebEngineScript::ApplicationWorld);
}
