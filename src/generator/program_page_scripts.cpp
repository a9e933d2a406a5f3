#include "generator/program_page_scripts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace {

// Script lines; a leading tab where the line is inside a function.
const char *const helperLines[] = {
    "function _browserName(){",
    "\tvar browsername=navigator.appName;",
    "\tif (browsername.indexOf('Netscape')!=-1) {browsername='NS'}",
    "\telse if (browsername.indexOf('Microsoft')!=-1) {browsername='MSIE'}",
    "\treturn browsername;",
    "}",
    "function _FireFoxFix(e) {",
    "\tvar x = e.innerHTML",
    "\tx=x.replace(/&lt;/ig,'<')",
    "\tx=x.replace(/&gt;/ig,'>')",
    "\tx=x.replace(/&amp;/ig,'&')",
    "\te.innerHTML = x",
    "}",
    "function _submitForm(formName,url) {",
    "\tvar cform",
    "\tcform=document.getElementById(formName)",
    "\tif (cform!=null) cform.action=url",
    "\tif (cform!=null) cform.submit()",
    "}",
};

// Repairs the divs, in the element before the script e, whose ids are the rows' prefix, a
// number, a cell part and a number. Its text holds neither '<' nor '&' (it stands in XML).
const char repair[] =
    "function(e){var t=e.previousElementSibling,p=e.getAttribute('data-rows'),"
    "s=e.getAttribute('data-cells').split(' ').map(decodeURIComponent);"
    "var d=Array.prototype.slice.call(t.getElementsByTagName('div'));"
    "for(var i=0;i!=d.length;i++){var r=d[i].id;if(r.indexOf(p)!=0)continue;"
    "r=r.substring(p.length);for(var j=0;j!=s.length;j++){var k=r.indexOf(s[j]);"
    "if(k!=-1)if(/^[0-9]+$/.test(r.substring(0,k)))"
    "if(/^[0-9]+$/.test(r.substring(k+s[j].length)))_FireFoxFix(d[i])}}}";

// The repair of the table before the script element given.
QString repairCall(const QString &scriptElement)
{
    return QStringLiteral("if (_browserName()=='NS') (") + QLatin1String(repair) +
           QStringLiteral(")(") + scriptElement + u')';
}

// The texts as an array of JavaScript strings.
QString scriptArray(const QStringList &texts)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact));
}

} // namespace

QString generatorHelpers()
{
    QStringList lines;
    for (const char *line : helperLines)
        lines << QLatin1String(line);
    return lines.join(QStringLiteral("\r\n"));
}

// The script finds itself through the prototype's getter: an element the page names
// "currentScript" is what the document's own property gives.
QString segmentRepairScript()
{
    return repairCall(QStringLiteral(
        "Object.getOwnPropertyDescriptor(Document.prototype,'currentScript').get.call(document)"));
}

QString segmentRepairFromProgram()
{
    return generatorHelpers() +
           QStringLiteral("\n;document.querySelectorAll('script[%1][%2]').forEach(function (s) {"
                          " try { %3 } catch (e) {} });")
               .arg(QLatin1String(segmentRowsAttribute), QLatin1String(segmentCellsAttribute),
                    repairCall(QStringLiteral("s")));
}

// The generator's scripts are told by their text, their line ends as the parser reads them.
QString pageScriptsTest()
{
    return QStringLiteral(R"((function (own) {
    function read(text) { return text.replace(/\r\n?/g, '\n').trim(); }
    own = own.map(read);
    function scripted(doc) {
        var all = doc.querySelectorAll('*');
        for (var i = 0; i != all.length; i++) {
            var el = all[i], name = el.localName;
            if (name == 'script' && own.indexOf(read(el.textContent)) == -1)
                return true;
            for (var a = 0; a != el.attributes.length; a++) {
                var attr = el.attributes[a];
                if (/^on/i.test(attr.name) || /^\s*javascript:/i.test(attr.value) ||
                    (/^(i?frame|object|embed)$/.test(name) && /^\s*data:/i.test(attr.value)))
                    return true;
            }
            if (/^i?frame$/.test(name) && el.contentDocument && scripted(el.contentDocument))
                return true;
        }
        return false;
    }
    return scripted(document);
})(%1))")
        .arg(scriptArray({generatorHelpers(), segmentRepairScript()}));
}
