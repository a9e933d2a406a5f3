/*
 * Builds the two per-table XSL templates that carry the page's scripts and styles. getJS wraps
 * generatorHelpers() in a script inside "<table>_globalScripts". getCSS writes "<table>_css" with
 * the parameter declarations, a style element and the css marker. The style rules come from store
 * keys read with getKey: first the table's user style, then the table, header and column rules,
 * where each declaration is written only when its key holds a value. Column rules follow the order
 * of the current slot's structure tree.
 */
#include "generator/css_scripts.h"

#include "documents/store_access.h"
#include "documents/string_helpers.h"
#include "documents/workspace.h"
#include "generator/generator_markers.h"
#include "generator/generator_marking.h"
#include "generator/program_page_scripts.h"
#include "generator/stylesheet_header.h"
#include "generator/xsl_text_escaping.h"

#include <utility>

namespace {

const QString crlf = QStringLiteral("\r\n");

using Declaration = std::pair<const char *, const char *>; // CSS property, store key

// Each pair names a CSS property and a store key prefix, and the key read is the prefix plus the
// owner: "Font-" with owner "Table" reads "Font-Table". An empty value writes no declaration, so a
// rule's body can be empty.
QString declarations(std::initializer_list<Declaration> list, const QString &owner)
{
    QString text;
    for (const auto &[property, key] : list) {
        const QString value = getKey(QLatin1String(key) + owner);
        if (!value.isEmpty())
            text += QLatin1String(property) + QChar(':') + cdataText(value) + QChar(';');
    }
    return text;
}

QString rule(const QString &selector, const QString &body)
{
    return selector + QStringLiteral(" {") + body + QStringLiteral("}") + crlf;
}

QString tableStyleRule(const QString &tableName)
{
    QString style = getKey(QStringLiteral("CSS Style-Table"));
    const QString selector = QStringLiteral(".s0_") + tableName + QStringLiteral(" {");
    // When trimWhiteVar leaves nothing, the rule is the empty ".s0_T {;}". Otherwise line breaks
    // are stripped and the text goes through userCode. This rule is written before the CDATA
    // section opens, unlike the other rules.
    if (trimWhiteVar(style).isEmpty())
        return selector + QStringLiteral(";}");
    stripBreaks(style);
    return selector + userCode(style) + QStringLiteral(";}");
}

QString columnRules(const QString &tableName)
{
    QString rules;
    const StructureTree::Node *root = workspace().current().tree.root();
    // With no tree there are no column rules.
    if (!root)
        return rules;
    int i = 0;
    for (const auto &node : root->children) {
        const QString &col = node->text;
        QString body = declarations({{"border-left", "Left Border-"},
                                     {"border-top", "Top Border-"},
                                     {"border-right", "Right Border-"},
                                     {"border-bottom", "Bottom Border-"},
                                     {"border", "Border-"},
                                     {"font", "Font-"},
                                     {"padding", "Padding-"},
                                     {"color", "Color-"},
                                     {"width", "Width-"},
                                     {"height", "Height-"},
                                     {"background-color", "Background Color-"}},
                                    col);
        // A column whose "Hidden-" key is "Invisible" keeps its styles but is hidden with
        // display:none.
        if (getKey(QStringLiteral("Hidden-") + col) == QStringLiteral("Invisible"))
            body += QStringLiteral("display:none;");
        // Classes are numbered by position from 1: with table T, the second column gets ".Ts2",
        // while the table itself uses ".Ts0" and the headers ".Tsh".
        rules += rule(QChar('.') + tableName + QChar('s') + QString::number(++i), body);
    }
    return rules;
}

} // namespace

QString getJS(const QString &tableName)
{
    QString text = QStringLiteral("<xsl:template name='") + tableName
                   + QStringLiteral("_globalScripts'><script language='JavaScript'><![CDATA[") + crlf;
    text += generatorHelpers() + crlf;
    return text + crlf + QStringLiteral("]]>") + crlf + QStringLiteral("</script></xsl:template>");
}

QString getCSS(const QString &tableName)
{
    return QStringLiteral("<xsl:template name='") + tableName + QStringLiteral("_css'>")
           + makeParamDecls() + QStringLiteral("<style type='text/css'>") + crlf
           + tableStyleRule(tableName) + QStringLiteral("<![CDATA[") + crlf
           + getTableCSS(tableName) + crlf + getHeaderCSS(tableName) + crlf
           + columnRules(tableName) + crlf + QStringLiteral("]]>") + crlf
           + QStringLiteral("</style>") + markers::css + QStringLiteral("</xsl:template>");
}

QString getTableCSS(const QString &tableName)
{
    const QString table = QStringLiteral("Table");
    // The "Height-Table" key is written twice, as both height and min-height.
    const QString body = declarations({{"border", "Border-"},
                                       {"font", "Font-"},
                                       {"width", "Width-"},
                                       {"height", "Height-"},
                                       {"min-height", "Height-"},
                                       {"color", "Color-"},
                                       {"background-color", "Background Color-"}},
                                      table);
    return rule(QChar('.') + tableName + QStringLiteral("s0"), body);
}

QString getHeaderCSS(const QString &tableName)
{
    const QString body = declarations({{"border", "Headers Border-"},
                                       {"font", "Headers Font-"},
                                       {"color", "Headers Color-"},
                                       {"background-color", "Headers Background Color-"},
                                       {"padding", "Headers Padding-"}},
                                      QStringLiteral("Table"));
    return rule(QChar('.') + tableName + QStringLiteral("sh"), body);
}
