/*
 * Builds the file gate for the current table's XML file, shut when the table is not trusted.
 */
#include "documents/current_table_gate.h"

#include "documents/trusted_folders.h"
#include "documents/workspace.h"

TableFileGate currentTableGate()
{
    return currentTableFileGate(!currentTableTrusted(), workspace().current().xmlFile());
}
