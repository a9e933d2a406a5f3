#pragma once

#include <QString>

// The scripts the generator writes into a page are its own helpers and the repair of its HTML
// segments. A page held back from the web runs no script of its own; the program runs the
// same repair there from its own script world, and tells whether the page holds any script
// beyond those.

// The helper functions _browserName, _FireFoxFix and _submitForm, a line each part.
QString generatorHelpers();

// The text of the script written after a table with "Text (HTML segment)" columns; its
// element names the rows' id prefix (data-rows) and the cells' id parts (data-cells).
QString segmentRepairScript();
// The names of the two attributes of segmentRepairScript's element.
inline constexpr char segmentRowsAttribute[] = "data-rows";
inline constexpr char segmentCellsAttribute[] = "data-cells";

// Run in the program's own world of a page whose scripts did not run: the generator's
// helpers, then the repair of every segment table, as the page's scripts would have.
QString segmentRepairFromProgram();

// Run in the program's own world once the page is read: true when the page, or a frame whose
// document it reaches, holds a script other than the generator's, an event handler, a
// javascript: address or a frame or object made of a data: address.
QString pageScriptsTest();
