#pragma once

#include "platform/xslt/generator_marks.h"

#include <libxml/tree.h>

// In the stylesheet under root, the select expressions of the generator's instructions that
// libxml2's XPath evaluator takes the slow way are written as the equivalent it takes the
// fast way:
// - "self::node()" as ".", its abbreviation;
// - a relative path of plain names ("c1", "a/b") with each step's axis spelled out
//   ("child::c1"): such a path is otherwise matched as a streaming pattern, which sets up a
//   matcher and walks the context node's subtree at every evaluation, where a step with its
//   axis only visits the children it names.
void spellSelectsForSpeed(xmlNodePtr root, const GeneratorMarks &marks);
