#pragma once

#include "documents/views/preview_view.h"
#include "generator/transform.h"

#include <QLockFile>
#include <QString>
#include <optional>

// A render of the current slot's table for the preview, split where the transform can
// leave the user-interface thread: beginRender and finishRender touch the model and run
// on that thread, runTransformJob (transform.h) and ranRender run anywhere in between.

// The page files, in a folder of their own in the data folder.
QString pagesFolder();
// Held by the program while it runs, so that no page file outlives it: taking it removes the
// page files an earlier run left (one that crashed), letting it go removes this run's. While
// another instance of the program holds the folder, neither touches its files.
class PageFilesLease {
public:
    PageFilesLease();
    ~PageFilesLease();
    PageFilesLease(const PageFilesLease &) = delete;
    PageFilesLease &operator=(const PageFilesLease &) = delete;

private:
    void removePageFiles();
    QLockFile lock;
};
// The slot's page file the separate browser shows, replaced by every render for it.
QString previewPagePath(int slot);
// The copy of the page the slot's preview window shows: windows of tables rendering side
// by side each load a file no other render replaces meanwhile.
QString windowPagePath(int slot);
// The address a browser shows the current slot's page file from, as the run's trust has it:
// a restricted run's page is held back from the web and loads local files only from its
// XML document's folder and its table's folder, and the folders below them.
QString pageAddress(const QString &pageFile, const TableTrust &trust);
// "Web page from: " + the XML path + " [using " + the processor + "]".
QString previewCaption();

// What the preview shows of a render held back (beginRender).
RenderOutcome runHeldBackOutcome(const HeldBack &heldBack);

// The slot's parsed XML document is not used again: the next render parses it afresh.
void forgetXmlSource(int slot);

// The side files and the stylesheet view (getXSLFile), then the transform made ready, the
// run's trust decided (the job carries it). A restricted run holds back the table's plug-in
// command line, and the whole run when the table names files outside its folder: then it
// gives nullopt with heldBack saying what, and nothing is transformed.
std::optional<TransformJob> beginRender(RunTrust asked, HeldBack &heldBack);
// What a render's thread gives back: the transform's result, the page measured and the page
// files that could not be written.
struct RanRender {
    TransformResult result;
    PageSize page;
    QStringList unwritten;
};
// On the render's own thread, any thread: the page (its bytes as they stand) written to the
// file of the preview window (forWindow) and to that of the separate browser (forBrowser),
// once each, as temporary files, and measured.
RanRender ranRender(TransformResult result, int slot, bool forWindow, bool forBrowser);
// Shows the transform's failure and the page files that were not written and, for the
// preview window, clears the outline of the old page; a restricted run (the job's trust)
// says what it held back. A page too big for the browser is not shown: the status says so.
RenderOutcome finishRender(const RanRender &ran, bool forWindow, const TableTrust &trust);
// The render on this thread of the stylesheet generated last: beginRender, the transform,
// finishRender. Returns what the transform gave (nothing ran when the plug-in was held back).
TransformResult renderGenerated(RunTrust asked, bool forWindow, RenderOutcome &outcome);
