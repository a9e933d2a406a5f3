#pragma once

#include <QString>

// The program's data folder: $TARVIK_HOME when set, else $XDG_DATA_HOME/tarvik
// (~/.local/share/tarvik). It holds the settings, the FTP passwords and the temporary files,
// and in its "tables" folder the example tables.
QString dataFolderPath();
QString exampleTablesPath();
