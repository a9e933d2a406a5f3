/*
 * Builds the table's XSLT stylesheet as text by appending pieces to a GeneratorRun in a fixed
 * order. The order is header, root template, the table's named template with its parameters and
 * variables, the html, head and body wrappers, the table and its rows, the page end, and the
 * companion templates; the CSS and script markers are then filled from calls gathered during the
 * run. indentedStylesheet refuses column or attribute names that are not XML names, indents the
 * text and marks the generator's elements. generateXSLCode stores both texts in the current slot,
 * and ProductionRunGuard sets the workspace's productionRun flag for its own lifetime.
 */
#include "generator/xsl_generator.h"

#include "documents/trusted_folders.h"
#include "documents/store_access.h"
#include "documents/string_helpers.h"
#include "documents/workspace.h"
#include "generator/code_field_fault.h"
#include "generator/column_bodies.h"
#include "generator/css_scripts.h"
#include "generator/generator_markers.h"
#include "generator/generator_marking.h"
#include "generator/generator_run.h"
#include "generator/program_version.h"
#include "generator/stylesheet_header.h"
#include "generator/table_rows.h"
#include "generator/xsl_comments.h"
#include "generator/xsl_text_escaping.h"
#include "platform/ui/ui_services.h"
#include "platform/xml/xml_format.h"

#include <libxml/tree.h>

namespace {

// Reads the table property stored under the name with "-Table" appended, so tableKey("Xpath")
// reads "Xpath-Table".
QString tableKey(const char *property) { return getKey(QLatin1String(property) + QStringLiteral("-Table")); }

QString versionText()
{
    // With major 3, minor 1 and revision 7 this gives "3.1.7".
    return QStringLiteral("%1.%2.%3")
        .arg(programVersionMajor)
        .arg(programVersionMinor)
        .arg(programVersionRevision);
}

void writeRootTemplate(GeneratorRun &run)
{
    const QString &t = run.tableName;
    run.add(addComment(QStringLiteral("Main template")) + QStringLiteral("<xsl:template match='/'>"));
    run.add(addComment(QStringLiteral("Call the template for table (this is how you would call it "
                                      "from your code)Input parameter is Xpath that points to "
                                      "Table's Xpath"))
            + QStringLiteral("<xsl:call-template name='") + t + QStringLiteral("'>"));
    // The select is relative to the document node, so the leading "/" is dropped: "/data/row"
    // becomes "data/row". A lone "/" is kept, since dropping it would leave an empty select.
    const QString select = run.tableXpath == QStringLiteral("/") ? run.tableXpath : run.tableXpath.mid(1);
    run.add(QStringLiteral("<xsl:with-param name='inputXML' select='") + attributeText(select) + QStringLiteral("'/>"));
    // The root template passes includeCommons "true", while the named template defaults to "false"
    // (below). A call from the user's own code therefore gets no head templates unless it asks for
    // them.
    run.add(QStringLiteral("<xsl:with-param name='instanceToken'>1</xsl:with-param>"));
    run.add(QStringLiteral("<xsl:with-param name='includeCommons'>true</xsl:with-param>"));
    run.add(makeWithParams());
    run.add(QStringLiteral("</xsl:call-template>"));
    run.add(addComment(QStringLiteral("End of your calling code")) + QStringLiteral("</xsl:template>"));
}

void writeTemplateStart(GeneratorRun &run)
{
    const QString &t = run.tableName;
    run.add(addComment(QStringLiteral("XSL template that renders the table"))
            + QStringLiteral("<xsl:template name='") + t + QStringLiteral("'>"));
    run.add(QStringLiteral("<xsl:param name='inputXML'/>"));
    run.add(QStringLiteral("<xsl:param name='instanceToken'>1</xsl:param>"));
    run.add(QStringLiteral("<xsl:param name='includeCommons'>false</xsl:param>"));
    run.add(makeParamDecls());
    run.add(QStringLiteral("<!--Predefined XSL variables-->"));
    run.add(QStringLiteral("<xsl:variable name='_squote'>'</xsl:variable>"
                           "<xsl:variable name='_dquote'>\"</xsl:variable>"
                           "<xsl:variable name='_space'><xsl:text> </xsl:text></xsl:variable>"
                           "<xsl:variable name='_tableName'>")
            + t + QStringLiteral("</xsl:variable>"));
    // Each variable holds the page element's real name when includeCommons is "true", else "b_",
    // "h_" or "d_". The xsl:element wrappers in writePageStart take their names from these
    // variables.
    for (const auto &[variable, page, called] : {std::tuple{"bodyElement", "body", "b_"},
                                                 std::tuple{"htmlElement", "html", "h_"},
                                                 std::tuple{"headElement", "head", "d_"}})
        run.add(QStringLiteral("<xsl:variable name='%1'><xsl:if test='$includeCommons=\"true\"'>%2"
                               "</xsl:if><xsl:if test='$includeCommons!=\"true\"'>%3</xsl:if>"
                               "</xsl:variable>")
                    .arg(QLatin1String(variable), QLatin1String(page), QLatin1String(called)));
}

QString optionalAttribute(const char *name, const QString &value)
{
    // An empty value adds nothing, so the table tag has no such attribute. ("cellpadding", "4")
    // gives " cellpadding='4' ".
    if (value.isEmpty())
        return {};
    return QStringLiteral(" ") + QLatin1String(name) + QStringLiteral("='") + literalAttributeText(value) + QStringLiteral("' ");
}

void writePageStart(GeneratorRun &run)
{
    const QString &t = run.tableName;
    run.add(QStringLiteral("<xsl:element name='{$htmlElement}'>"));
    run.add(QStringLiteral("<xsl:element name='{$headElement}'>"));
    const QString title = tableKey("Page Title");
    // A title element is written only when Page Title is set, with its text XML-escaped.
    if (!title.isEmpty())
        run.add(QStringLiteral("<title>") + xmlEscaped(title) + QStringLiteral("</title>"));
    // Head templates are called only when includeCommons is "true", that is, from the root
    // template.
    run.add(QStringLiteral("<xsl:if test='$includeCommons=\"true\"'>"));
    run.add(addComment(QStringLiteral("All head templates")) + QStringLiteral("<xsl:call-template name='")
            + t + QStringLiteral("_head'/>"));
    run.add(QStringLiteral("</xsl:if>"));
    run.add(QStringLiteral("</xsl:element>"));
    run.add(QStringLiteral("<xsl:element name='{$bodyElement}'>"));
    // With instanceToken 1 and table "orders", _formName is "f_1_orders"; formStart uses it as the
    // form's name and id.
    run.add(QStringLiteral("<xsl:variable name='_formName'><xsl:value-of "
                           "select='concat(\"f_\",$instanceToken,\"_\",\"")
            + t + QStringLiteral("\")'/></xsl:variable>"));
}

bool isForm() { return tableKey("Table Type") == QStringLiteral("Form"); }

// The form also carries its name as id, which _submitForm looks it up by.
QString formStart()
{
    // Only the exact value "Form" makes a form, here and in writePageEnd. Both read the key when
    // called, so the opening and closing form tags match.
    if (!isForm())
        return {};
    return QStringLiteral("<form style=\"padding:0;margin:0\" name='{$_formName}' "
                          "id='{$_formName}' method=\"POST\">");
}

void writeTableStart(GeneratorRun &run)
{
    // The id is left out only in a production run where "Enable getElementById" is exactly
    // "False"; previews always keep it. For table "orders", the id is 't_1_orders' and the class
    // is 'orderss0 s0_orders'.
    const bool idHidden = run.isProduction && tableKey("Enable getElementById") == QStringLiteral("False");
    const QString idAttribute =
        idHidden ? QString()
                 : QStringLiteral(" id='t_{$instanceToken}_") + run.tableName + QStringLiteral("'");
    run.add(addComment(QStringLiteral("Table code")) + formStart() + QStringLiteral("<table")
            + idAttribute + optionalAttribute("cellspacing", tableKey("Cell Spacing"))
            + optionalAttribute("cellpadding", tableKey("Cell Padding")) + QStringLiteral(" class='")
            + run.tableName + QStringLiteral("s0 s0_") + run.tableName + QStringLiteral("'>"));
}

void writePageEnd(GeneratorRun &run)
{
    // The two xsl:element ends close body and html, opened in writePageStart. The template end
    // closes the one opened in writeTemplateStart.
    run.add(addComment(QStringLiteral("End of table")) + QStringLiteral("</table>")
            + (isForm() ? QStringLiteral("</form>") : QString())
            + segmentFixScript(run.tableName, run.segmentColumns));
    run.add(QStringLiteral("</xsl:element>"));
    run.add(QStringLiteral("</xsl:element>"));
    run.add(addComment(QStringLiteral("End of template for table")) + QStringLiteral("</xsl:template>"));
}

void writeCompanionTemplates(GeneratorRun &run)
{
    const QString &t = run.tableName;
    run.add(addComment(QStringLiteral("Tarvik Scripts Template")) + getJS(t));
    run.add(addComment(QStringLiteral("CSS Template")) + getCSS(t));
    run.add(addComment(QStringLiteral("Table Script Template")) + QStringLiteral("<xsl:template name='")
            + t + QStringLiteral("_tableScript'>") + userCode(trimWhiteVar(tableKey("Table Scripts")))
            + markers::script + QStringLiteral("</xsl:template>"));
    // The _head template called from writePageStart calls the table's _css, _tableScript and
    // _globalScripts templates.
    run.add(addComment(QStringLiteral("All Templates")) + QStringLiteral("<xsl:template name='") + t
            + QStringLiteral("_head'>") + QStringLiteral("<xsl:call-template name='") + t
            + QStringLiteral("_css'>") + makeWithParams() + QStringLiteral("</xsl:call-template>")
            + QStringLiteral("<xsl:call-template name='") + t + QStringLiteral("_tableScript'/>")
            + QStringLiteral("<xsl:call-template name='") + t + QStringLiteral("_globalScripts'/>")
            + QStringLiteral("</xsl:template>"));
    // An empty template for text() replaces XSLT's built-in rule that copies text nodes. Text
    // reached through apply-templates is therefore not output.
    run.add(addComment(QStringLiteral("Clear extra text")) + QStringLiteral("<xsl:template match='text()'>"));
    run.add(QStringLiteral("</xsl:template>"));
    // Closes the stylesheet opened by makeXslHeader, so this must be the last piece appended
    // before the markers are replaced.
    run.add(QStringLiteral("</xsl:stylesheet>"));
}

// Whether libxml2's check of a name (xmlValidateName, xmlValidateNMToken) takes the text.
bool passes(int (*check)(const xmlChar *, int), const QString &text)
{
    const QByteArray name = text.toUtf8();
    // libxml2 returns 0 when the text is valid; the second argument 0 does not allow blanks around
    // the name.
    return check(reinterpret_cast<const xmlChar *>(name.constData()), 0) == 0;
}

// Unlike a name token, a name may not start with a digit: "1st" passes isXmlNameToken but not
// isXmlName.
bool isXmlName(const QString &text) { return passes(xmlValidateName, text); }

// Made of the characters of XML names only (a name token: a digit may come first).
bool isXmlNameToken(const QString &text) { return passes(xmlValidateNMToken, text); }

// Column names stand as they are in text, ids and XPath string literals, so they may hold
// only the characters of XML names; attribute names become attribute and parameter names.
// A table file written by hand can hold any text there. Why the first such name is refused,
// or "" when every name fits.
QString firstNameNotXml()
{
    const StructureTree::Node *root = workspace().current().tree.root();
    // A table with no structure tree yet has nothing to refuse.
    if (!root)
        return {};
    for (const auto &column : root->children) {
        if (!isXmlNameToken(column->text))
            return QStringLiteral("the column name \"") + column->text
                   + QStringLiteral("\" holds a character that no XML name holds");
        for (const auto &attribute : column->children) {
            // Attribute names are checked only up to the first empty one; any after it are not
            // checked.
            if (attribute->text.isEmpty())
                break;
            if (!isXmlName(attribute->text))
                return QStringLiteral("the attribute name \"") + attribute->text + QStringLiteral("\" of column \"")
                       + column->text + QStringLiteral("\" is not an XML name");
        }
    }
    return {};
}

} // namespace

BuiltStylesheet buildStylesheet(bool isProduction)
{
    GeneratorRun run;
    run.isProduction = isProduction;
    run.files = currentTableFileGate();
    // The run records the folders it calls anew, so the previous run's list is cleared first.
    workspace().current().calledFolders.clear();
    run.tableName = getTableName(workspace().curTable);
    // Debug output is only for previews; a production run never turns it on.
    run.debugOn = storedBoolean(tableKey("Enable Debug")) && !isProduction;
    // A blank Xpath, after trimming white space, makes the table Xpath "/".
    run.tableXpath = trimWhiteVar(tableKey("Xpath")).isEmpty() ? QStringLiteral("/") : tableKey("Xpath");

    run.add(makeXslHeader(markers::including));
    run.add(addComment(QStringLiteral("XSL code generated by Tarvik v") + versionText()));
    run.add(addComment(QStringLiteral("Inclusions of external tables and XML documents")));
    run.add(markers::variables);
    run.add(QStringLiteral("<xsl:output method='html' indent='yes'/>"));
    writeRootTemplate(run);
    writeTemplateStart(run);
    writePageStart(run);
    writeTableStart(run);
    writeTableRows(run);
    writePageEnd(run);
    writeCompanionTemplates(run);
    // The CSS and script markers are replaced only after every piece is written, because the calls
    // that fill them are gathered while the templates and rows are written.
    run.replaceMarkers({{markers::css, run.cssCalls}, {markers::script, run.scriptCalls}});
    return withoutUserBounds(run.out.GetStr());
}

// Returns the unindented, unmarked text.
QString buildXslCode(bool isProduction) { return buildStylesheet(isProduction).written; }

GeneratedStylesheet indentedStylesheet(bool isProduction, GenerationOutcome &outcome)
{
    const BuiltStylesheet built = buildStylesheet(isProduction);
    // The names are checked after building. A refusal returns the raw text with indented false and
    // no running text.
    if (const QString refusal = firstNameNotXml(); !refusal.isEmpty()) {
        outcome.indented = false;
        outcome.error = refusal;
        return {built.written, QString()};
    }
    XmlFormatResult indented = formatXml(built.written);
    outcome.indented = indented.ok;
    // On success the formatter's error text is kept as it is. On failure, namingFaultyCodeField is
    // given the message so the user learns which code field broke the stylesheet.
    outcome.error = indented.ok ? indented.error
                                : namingFaultyCodeField(indented.error, currentCodeFields());
    if (!indented.ok)
        return {built.written, QString()};
    // The marked running text exists only for a stylesheet that indented.
    QString running = markGeneratorElements(indented.text, built);
    return {std::move(indented.text), std::move(running)};
}

QString indentedXslCode(bool isProduction, GenerationOutcome &outcome)
{
    return indentedStylesheet(isProduction, outcome).text;
}

GenerationOutcome generateXSLCode(bool isProduction)
{
    GenerationOutcome outcome;
    GeneratedStylesheet generated = indentedStylesheet(isProduction, outcome);
    TableDocument &doc = workspace().current();
    doc.xslGenerated = std::move(generated.text);
    doc.xslRunning = std::move(generated.running);
    // Only a production run shows the syntax error; previews just get the outcome.
    if (!outcome.indented && isProduction)
        ui().message(QStringLiteral("Syntax error in XSL code: ") + outcome.error);
    return outcome;
}

QString generateForOutput()
{
    // generateXSLCode runs with productionRun true; the guard restores the previous value when
    // this function returns.
    const ProductionRunGuard output;
    generateXSLCode(true);
    return workspace().current().xslGenerated;
}

// Keeping the previous value lets nested guards restore the flag in the right order.
ProductionRunGuard::ProductionRunGuard() : previous(workspace().productionRun)
{
    workspace().productionRun = true;
}

ProductionRunGuard::~ProductionRunGuard() { workspace().productionRun = previous; }
