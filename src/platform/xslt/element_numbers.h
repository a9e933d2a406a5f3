#pragma once

#include <functional>

struct _xmlDoc;
struct _xmlParserCtxt;

// libxml2's XPath puts elements in document order by numbers a walk over the whole document
// gave them (xmlXPathOrderDocElems: minus the element's place, in its otherwise unused
// content), and a new transform context makes that walk over the document it is given. The
// parse below gives each element the same number as it makes it, while the element is at
// hand, and a context skips the walk for a document whose root is numbered
// (xslt_transform.cpp).
//
// The document read gives, parsed with parser, its elements numbered as that walk numbers
// them. A document that declares entities gets some of its elements as copies of an entity's,
// which the parse does not number: its root is left unnumbered, and the context numbers it.
_xmlDoc *parsedWithElementNumbers(_xmlParserCtxt *parser, const std::function<_xmlDoc *()> &read);
