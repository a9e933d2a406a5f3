/*
 * Rewrites, in place, the select of each marked XSLT instruction: "self::node()" becomes ".", and
 * a slash-separated path of plain names gets "child::" before each step. Any other select stays as
 * written.
 */
#include "platform/xslt/xslt_step_spelling.h"

#include "platform/xslt/xslt_tree.h"

#include <string>
#include <string_view>

using namespace xslttree;

namespace {

bool plainName(std::string_view step)
{
    return !step.empty() && xmlValidateNCName(BAD_CAST std::string(step).c_str(), 0) == 0;
}

// The expression spelled the fast way; "" when it is neither of the slow spellings.
std::string fastSpelling(std::string_view expression)
{
    if (expression == "self::node()")
        return ".";
    std::string spelled;
    // Tracing "a/b": step "a" gives "child::a", then step "b" appends "/child::b". An empty step
    // from a leading, trailing or doubled slash fails plainName, so the whole select is kept. A
    // select already spelled "child::a" is kept too, since ":" is no part of a plain name.
    for (std::size_t from = 0;;) {
        const std::size_t slash = expression.find('/', from);
        const std::string_view step = expression.substr(from, slash == expression.npos ? slash : slash - from);
        if (!plainName(step))
            return {};
        spelled += (from ? "/child::" : "child::") + std::string(step);
        if (slash == expression.npos)
            return spelled;
        from = slash + 1;
    }
}

} // namespace

void spellSelectsForSpeed(xmlNodePtr node, const GeneratorMarks &marks)
{
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        if (isXsl(node) && marks.on(node) && xmlHasNsProp(node, BAD_CAST "select", nullptr)) {
            const std::string spelled = fastSpelling(attribute(node, "select"));
            if (!spelled.empty())
                xmlSetProp(node, BAD_CAST "select", BAD_CAST spelled.c_str());
        }
        // Children are walked whether or not this element is marked or was rewritten.
        spellSelectsForSpeed(node->children, marks);
    }
}
