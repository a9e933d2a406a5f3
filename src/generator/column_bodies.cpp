/*
 * Writes the XSL body of one table column, chosen by the column's type. writeColumnBody hands
 * "Call Table" columns to writeCallTableBody and looks every other type up in a static table of
 * writer functions, adding the writer's text to the run's output; a type found in neither place
 * writes nothing. Each writer builds its HTML element as literal XSL and sets the element's
 * attributes with xsl:attribute elements whose content is the column's mapped attribute code, seen
 * from the column's Xpath. segmentFixScript returns a script element carrying
 * segmentRepairScript() and the percent-encoded cell id parts of the "Text (HTML segment)"
 * columns.
 */
#include "generator/column_bodies.h"

#include "documents/store_access.h"
#include "generator/call_table_column.h"
#include "generator/column_attributes.h"
#include "generator/generator_marking.h"
#include "generator/generator_run.h"
#include "generator/program_page_scripts.h"
#include "generator/value_code.h"
#include "generator/xsl_comments.h"
#include "generator/xsl_text_escaping.h"

#include <QHash>
#include <QUrl>
#include <functional>

namespace {

// The attribute is set on the enclosing literal element when the stylesheet runs. XSLT adds
// attributes only before any child content of that element, so calls to this belong right after
// the element's opening tag.
QString attributeElement(const QString &name, const QString &content)
{
    return QStringLiteral("<xsl:attribute name='") + name + QStringLiteral("'>") + content
           + QStringLiteral("</xsl:attribute>");
}

// A form control's name attribute is the column name itself.
QString nameAttribute(const ColumnContext &c) { return attributeElement(QStringLiteral("name"), c.col); }

// The column's other attributes, as getAttributes writes them for its type, seen from the column's
// Xpath; webLinkBody passes its href code in place of the empty string.
QString passThrough(const ColumnContext &c)
{
    return getAttributes(c.col, QString(), c.type, c.colXpath);
}

// The XSL code that yields one named attribute of the column, with its Xpaths taken from the
// column's Xpath.
QString code(const ColumnContext &c, const QString &name)
{
    return getThatAttCode(c.col, name, c.colXpath);
}

QString textBody(const ColumnContext &c)
{
    return QStringLiteral("<span>") + passThrough(c) + code(c, QStringLiteral("value"))
           + QStringLiteral("</span>");
}

QString htmlSegmentBody(const ColumnContext &c)
{
    // The value is built into a variable and copied out with output escaping off, so markup in the
    // data reaches the page as HTML rather than as escaped text. The div's id comes from the
    // $colId variable of the surrounding template.
    return QStringLiteral("<div id='{$colId}'>") + passThrough(c)
           + QStringLiteral("<xsl:variable name='tx'>") + code(c, QStringLiteral("value"))
           + QStringLiteral("</xsl:variable>")
           + QStringLiteral("<xsl:value-of select='$tx' disable-output-escaping='yes'/>")
           + QStringLiteral("</div>");
}

QString xslCodeBody(const ColumnContext &c)
{
    // The user's own XSL, read from the store key "XSL Code-<column>@xslCode" and passed through
    // userCode and addUser; nothing here comes from mapped attributes.
    return addUser(userCode(getKey(QStringLiteral("XSL Code-") + c.col + QStringLiteral("@xslCode"))));
}

QString webLinkBody(const ColumnContext &c)
{
    const QString href = code(c, QStringLiteral("href"));
    return QStringLiteral("<a>") + attributeElement(QStringLiteral("href"), href)
           + getAttributes(c.col, href, c.type, c.colXpath) + QStringLiteral("</a>");
}

QString imageBody(const ColumnContext &c)
{
    const QString image = QStringLiteral("<img  border='0'>")
                          + attributeElement(QStringLiteral("src"), code(c, QStringLiteral("src")))
                          + passThrough(c) + QStringLiteral("</img>");
    const QString webLink = code(c, QStringLiteral("webLink"));
    // Without a mapped webLink the image stands alone. With one, the image is wrapped in a link,
    // and a target attribute is added only when target is mapped.
    if (webLink.isEmpty())
        return image;
    const QString target = code(c, QStringLiteral("target"));
    const QString targetAttribute =
        target.isEmpty() ? QString() : attributeElement(QStringLiteral("target"), target);
    return QStringLiteral("<a>") + attributeElement(QStringLiteral("href"), webLink)
           + targetAttribute + image + QStringLiteral("</a>");
}

QString textareaBody(const ColumnContext &c)
{
    return QStringLiteral("<textarea >") + nameAttribute(c) + passThrough(c)
           + code(c, QStringLiteral("value"))
           + QStringLiteral("<xsl:value-of select='$_space'/></textarea>");
}

QString inputFieldBody(const ColumnContext &c)
{
    return QStringLiteral("<input type='text'>") + nameAttribute(c)
           + attributeElement(QStringLiteral("value"), code(c, QStringLiteral("value")))
           + passThrough(c) + QStringLiteral("</input>");
}

// A mapped onclick or submitURL gives its value in the page, not the text of its Xpath.
QString clickAttribute(const ColumnContext &c)
{
    const QString onclick = code(c, QStringLiteral("onclick"));
    // An onclick takes precedence over submitURL. Otherwise the click submits the form named by
    // $_formName to the submitURL code.
    if (!onclick.isEmpty())
        return attributeElement(QStringLiteral("onclick"), onclick);
    return attributeElement(QStringLiteral("onclick"),
                            QStringLiteral("javascript:_submitForm('<xsl:value-of "
                                           "select=\"$_formName\"/>','")
                                + code(c, QStringLiteral("submitURL"))
                                + QStringLiteral("')"));
}

QString submitButtonBody(const ColumnContext &c)
{
    return QStringLiteral("<input type='submit'>") + nameAttribute(c) + clickAttribute(c)
           + passThrough(c) + QStringLiteral("</input>");
}

QString hiddenFieldBody(const ColumnContext &c)
{
    // The text before the input shows the value in the page, besides holding it in the hidden
    // field.
    return QStringLiteral("Hidden field, value=") + code(c, QStringLiteral("value"))
           + QStringLiteral("<input type='hidden'>") + nameAttribute(c) + passThrough(c)
           + QStringLiteral("</input>");
}

// One select per row. Its options loop runs from the row over the base, which is the
// column's own Xpath unless "baseXpath" is mapped to one (XSL code names no nodes to loop
// over), so a list outside the row is offered whole in every row. The option's text and
// value are mapped Xpaths seen from the base or the user's XSL code; the value equals the
// text unless "optionValue" is mapped.
QString selectBody(const ColumnContext &c)
{
    const QString displayName = QStringLiteral("displayValue");
    const QString optionName = QStringLiteral("optionValue");
    const QString baseName = QStringLiteral("baseXpath");
    // Without a displayValue mapping the column writes no select at all.
    if (getThatAtt(c.col, displayName).isEmpty())
        return {};
    // A base given by XSL code names no nodes to loop over, so it falls back to the column's
    // Xpath, as an unmapped base does.
    QString base = isXslCalculated(c.col, baseName) ? QString() : getThatAtt(c.col, baseName);
    if (base.isEmpty())
        base = c.colXpath;
    const QString display = attributeValueCode(c.col, displayName, base, false).code;
    const QString option =
        getThatAtt(c.col, optionName).isEmpty()
            ? display
            : attributeValueCode(c.col, optionName, base, false).code;
    return QStringLiteral("<select>") + nameAttribute(c)
           + getAttributes(c.col, QString(), c.type, c.rowXpath)
           + QStringLiteral("<xsl:for-each select='") + attributeText(relativeXpath(c.rowXpath, base))
           + QStringLiteral("'>") + QStringLiteral("<option>")
           + QStringLiteral("<xsl:variable name='_option'>") + option
           + QStringLiteral("</xsl:variable>")
           + attributeElement(QStringLiteral("value"),
                              QStringLiteral("<xsl:value-of "
                                             "select='translate($_option,$_squote,$_dquote)'/>"))
           + display + QStringLiteral("</option>") + QStringLiteral("</xsl:for-each>")
           + QStringLiteral("</select>");
}

using BodyWriter = std::function<QString(const ColumnContext &)>;

const QHash<QString, BodyWriter> &bodyWriters()
{
    // The empty type and "Text" share textBody, so a column with no type set is written as text.
    static const QHash<QString, BodyWriter> writers = {
        {QString(), textBody},
        {QStringLiteral("Text"), textBody},
        {QStringLiteral("Text (HTML segment)"), htmlSegmentBody},
        {QStringLiteral("XSL Code"), xslCodeBody},
        {QStringLiteral("Web Link"), webLinkBody},
        {QStringLiteral("Image"), imageBody},
        {QStringLiteral("Input Text Box (Textarea)"), textareaBody},
        {QStringLiteral("Input Field"), inputFieldBody},
        {QStringLiteral("Submit Button"), submitButtonBody},
        {QStringLiteral("Hidden Field"), hiddenFieldBody},
        {QStringLiteral("Select"), selectBody},
    };
    return writers;
}

} // namespace

void writeColumnBody(GeneratorRun &run, const ColumnContext &column)
{
    // "Call Table" needs the whole run rather than the column alone, so it is handled before the
    // writer table is looked up.
    if (column.type == QStringLiteral("Call Table")) {
        writeCallTableBody(run, column);
        return;
    }
    const auto writer = bodyWriters().constFind(column.type);
    // A type with no writer adds nothing to the output.
    if (writer != bodyWriters().cend())
        run.add((*writer)(column));
}

// Only Select keeps out of the loop over the column's nodes, because a select loops over its base
// inside its own body, once per row.
bool loopsOverColumnNodes(const QString &type) { return type != QStringLiteral("Select"); }

bool isHtmlSegment(const QString &type) { return type == QStringLiteral("Text (HTML segment)"); }

// The cells' id parts in the element's attribute, each percent-encoded: nothing in them is
// special to XSLT or HTML.
QString segmentFixScript(const QString &tableName, const QStringList &segmentColumns)
{
    // With no segment columns, no script is written.
    if (segmentColumns.isEmpty())
        return {};
    QStringList cells;
    for (const QString &col : segmentColumns)
        cells.append(QString::fromLatin1(QUrl::toPercentEncoding(u'_' + tableName + u'_' + col + u'_')));
    // The rows attribute holds "r_{$instanceToken}_", an attribute value template that is filled
    // in when the stylesheet runs.
    return QStringLiteral("<script language='JavaScript' %1='r_{$instanceToken}_' %2='%3'>")
               .arg(QLatin1String(segmentRowsAttribute), QLatin1String(segmentCellsAttribute),
                    cells.join(u' '))
           + segmentRepairScript() + QStringLiteral("</script>");
}
