/*
 * Rewrites the namespace names a parsed libxml2 document declares, and finds or undoes the "&#38;"
 * form a parser that substitutes no entities keeps. A depth-first walk visits every element and
 * hands each declared namespace name to a rewrite function; only a name the rewrite changes is
 * replaced, freed and copied with libxml2's allocator.
 */
#include "platform/xml/namespace_names.h"

namespace {

const std::string_view keptAmpersand = "&#38;";

// Each occurrence of the text replaced, left to right.
std::string replaced(std::string_view text, std::string_view what, std::string_view by)
{
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0;;) {
        const size_t found = text.find(what, at);
        // When nothing more is found, substr from at with npos takes the rest of the text, so
        // replaced("a<b", "<", "&lt;") gives "a&lt;b".
        out.append(text.substr(at, found == std::string_view::npos ? found : found - at));
        if (found == std::string_view::npos)
            return out;
        out.append(by);
        // Searching resumes past the match, so the inserted text is never searched again.
        at = found + what.size();
    }
}

using Rewrite = std::string (*)(std::string_view href);

void rewriteDeclared(xmlNsPtr ns, Rewrite rewrite)
{
    for (; ns; ns = ns->next) {
        if (!ns->href)
            continue;
        const std::string_view href(reinterpret_cast<const char *>(ns->href));
        const std::string written = rewrite(href);
        if (written == href)
            continue;
        // The old name is freed before the copy of the rewritten text takes its place.
        xmlFree(const_cast<xmlChar *>(ns->href));
        ns->href = xmlStrdup(reinterpret_cast<const xmlChar *>(written.c_str()));
    }
}

// Depth first without recursion: documents may nest deeply.
void rewriteNamespaces(xmlDocPtr doc, Rewrite rewrite)
{
    xmlNodePtr node = doc ? xmlDocGetRootElement(doc) : nullptr;
    while (node) {
        if (node->type == XML_ELEMENT_NODE) {
            rewriteDeclared(node->nsDef, rewrite);
            if (node->children) {
                node = node->children;
                continue;
            }
        }
        // Climbs until an ancestor has a next sibling; the root's parent is the document node
        // itself, which ends the walk.
        while (node && !node->next)
            node = node->parent == reinterpret_cast<xmlNodePtr>(doc) ? nullptr : node->parent;
        if (node)
            node = node->next;
    }
}

} // namespace

bool keepsAmpersand(std::string_view parsed) { return parsed.find(keptAmpersand) != std::string_view::npos; }

std::string withAmpersandsBack(std::string_view parsed) { return replaced(parsed, keptAmpersand, "&"); }

void escapeNamespaceNamesForWriting(xmlDocPtr doc)
{
    rewriteNamespaces(doc, [](std::string_view href) {
        // For example "a&#38;<b" becomes "a&#38;&lt;b" and then "a&amp;&lt;b".
        return replaced(replaced(href, "<", "&lt;"), keptAmpersand, "&amp;");
    });
}
