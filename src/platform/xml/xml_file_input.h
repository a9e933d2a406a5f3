#pragma once

#include "platform/files/table_file_gate.h"

// Every file libxml2 and libxslt read (documents, stylesheets, imports, includes,
// document()) is opened here: a local file given by path or file: URL, opened without
// blocking through the gate of the table it is read for (table_file_gate.h). Pipes,
// devices, folders, other schemes and what the gate refuses are refused with a message to
// the caller's error handler, so no read can block or never end. A document's external DTD
// and external entities are never read: libxml2 loads only the document a parse was
// started for (OwnDocumentLoad).
void installXmlFileInput();

// While one lives, the next load libxml2 makes on this thread is the document a parse was
// started for, and is read; every other load (what that document names: a DTD, an external
// entity) is refused with a message. A parse from memory needs none.
class OwnDocumentLoad {
public:
    OwnDocumentLoad();
    ~OwnDocumentLoad();
    OwnDocumentLoad(const OwnDocumentLoad &) = delete;
    OwnDocumentLoad &operator=(const OwnDocumentLoad &) = delete;

private:
    int previous;
};

// While one lives, the files read on its thread pass its gate (table_file_gate.h): a file it
// refuses is refused with a message, and noted. Without one, nothing is read: a read for no
// table reads nothing.
class GatedReads {
public:
    explicit GatedReads(const TableFileGate &gate);
    ~GatedReads();
    GatedReads(const GatedReads &) = delete;
    GatedReads &operator=(const GatedReads &) = delete;

    const TableFileGate &gate;
    // Whether a read was refused while it lived.
    bool refusedAny = false;

private:
    GatedReads *previous;
};
