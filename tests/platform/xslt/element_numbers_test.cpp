#include "platform/xslt/element_numbers.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <gtest/gtest.h>

#include <vector>

// The numbers of an element and those below it, in document order.
static std::vector<xmlChar *> numbersFrom(xmlNodePtr node, std::vector<xmlChar *> numbers = {})
{
    numbers.push_back(node->content);
    for (xmlNodePtr child = node->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            numbers = numbersFrom(child, std::move(numbers));
    return numbers;
}

// The parse gives the numbers XPath's walk would give, or, where it could not give them all,
// leaves the root unnumbered, so that the walk is made.
TEST(ElementNumbers, TheParseNumbersElementsAsTheWalkWouldOrLeavesTheRootToIt)
{
    const struct {
        const char *xml;
        bool numbered;
    } documents[] = {
        {"<?p?><!--c--><a><b>t<c/></b><d x='1'>u</d></a>", true},
        {"<!DOCTYPE a [<!ATTLIST b x CDATA 'y'>]><a><b/>t<b/></a>", true},
        {"<!DOCTYPE a [<!ENTITY e '<x>e</x>'>]><a>&e;<b/>&e;</a>", false},
    };
    for (const auto &d : documents) {
        xmlParserCtxtPtr parser = xmlNewParserCtxt();
        xmlDocPtr doc = parsedWithElementNumbers(parser, [&] {
            return xmlCtxtReadDoc(parser, BAD_CAST d.xml, nullptr, nullptr, XML_PARSE_NOENT | XML_PARSE_DTDATTR);
        });
        const std::vector<xmlChar *> parsed = numbersFrom(xmlDocGetRootElement(doc));
        xmlXPathOrderDocElems(doc);
        EXPECT_EQ(parsed.front() != nullptr, d.numbered) << d.xml;
        EXPECT_TRUE(!d.numbered || parsed == numbersFrom(xmlDocGetRootElement(doc))) << d.xml;
        xmlFreeDoc(doc);
        xmlFreeParserCtxt(parser);
    }
}
