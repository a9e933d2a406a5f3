/*
 * Sets TARVIK_HOME to a temporary folder for as long as the object lives, and resets the workspace
 * and every slot's property sheet both when it starts and when it ends. The destructor then
 * restores or unsets the variable and moves back to the working folder saved at construction.
 */
#include "support/temp_home.h"

#include "documents/workspace.h"
#include "properties/property_sheets.h"

#include <QDir>

namespace {

// A fresh workspace, and the sheets of its slots with it.
void resetEverySlot()
{
    resetWorkspace();
    for (int slot = 0; slot < maxTables; ++slot)
        resetPropertySheet(slot);
}

} // namespace

TempHome::TempHome()
    : previousHome(qgetenv("TARVIK_HOME")), hadHome(qEnvironmentVariableIsSet("TARVIK_HOME")),
      previousFolder(QDir::currentPath())
{
    qputenv("TARVIK_HOME", dir.path().toUtf8());
    resetEverySlot();
}

TempHome::~TempHome()
{
    if (hadHome)
        qputenv("TARVIK_HOME", previousHome);
    else
        qunsetenv("TARVIK_HOME");
    resetEverySlot();
    QDir::setCurrent(previousFolder);
}
