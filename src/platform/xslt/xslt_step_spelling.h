#pragma once

#include "platform/xslt/generator_marks.h"

#include <libxml/tree.h>

// In the stylesheet under root, the select expressions of the generator's instructions that
// libxml2's XPath evaluator takes a slow way are written as the equivalent, by XPath's own
// definitions, that it takes a faster way:
// - "self::node()" as ".", its abbreviation, which the evaluator takes as the context node
//   itself;
// - a relative path of plain names ("c1", "a/b") with each step's axis spelled out
//   ("child::c1"), which the evaluator takes as steps over the children.
// What makes the written spellings slow is libxml2's: an expression with no "[", "(", "@" or
// "::" is compiled as a streaming pattern, which sets up a matcher at every evaluation and
// feeds it every node below the context node down to the path's depth. The rewrite gives the
// same values whatever the evaluator does; only its speed depends on that.
void spellSelectsForSpeed(xmlNodePtr root, const GeneratorMarks &marks);
