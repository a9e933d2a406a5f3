#pragma once

#include "platform/files/table_file_gate.h"

// The gate of the files read on the current table's behalf beside its transform: the table
// files and side files of the tables it calls (and their Table Interfaces and input
// parameters), and its own side files before they are rewritten. A table of a folder that is
// not trusted reads only in its folder and the folders below it; the side files restored
// beside a called table come from its table file, read through this gate, so nothing is
// written beside a called table outside that folder.
TableFileGate currentTableGate();
