#pragma once

#include "platform/files/table_file_gate.h"

// The gate of the files read on the current table's behalf beside its transform: the table
// files and side files of the tables it calls (and their Table Interfaces and input
// parameters), and its own side files before they are rewritten. A table of a folder that is
// not trusted reads only in its folder and the folders below it, and writes only there
// (gateAdmitsPlace): nothing beside a called table outside it.
TableFileGate currentTableGate();
