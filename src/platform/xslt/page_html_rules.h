#pragma once

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <string>

// The rules by which libxml2's html serializer (htmlNodeDumpFormatOutput) lays out a page,
// for writing a page a part at a time as the whole tree would be written. What it writes for
// a node depends on the node, the name of its parent and the type of its next sibling alone;
// what it writes for a node where it stands, or for an element's start tag, is asked of the
// serializer itself. Only the line breaks between nodes are decided here, as it decides them.

// An element of that name, in any letter case.
bool named(const xmlNode *node, const char *name);
// What the serializer knows of the element; none for one in a namespace.
const htmlElemDesc *describe(const xmlNode *element);
// The line break after the start tag of an element with more than one child, and before its
// end tag (with the element's last child); the document has neither.
bool breakAfterStartTag(const xmlNode *element, int format);
bool breakBeforeEndTag(const xmlNode *element, const xmlNode *lastChild, int format);
// The line break after a child of the parent, once what follows it is there.
bool breakAfter(const xmlNode *child, const xmlNode *parent, int format);
std::string endTag(const xmlNode *element);
// What the serializer writes for the node where it stands, as a document of asHtml; false
// when it could not be written.
bool writtenInPlace(xmlDocPtr asHtml, xmlNodePtr node, int format, std::string &written);
// The start tag the serializer writes for the element; "" when it could not be written.
std::string startTag(xmlDocPtr asHtml, xmlNodePtr element, int format);

// Whether the rules above lay out a page of every kind of node as the installed libxml2
// does; asked once per process.
bool htmlRulesAgreeWithLibrary();
