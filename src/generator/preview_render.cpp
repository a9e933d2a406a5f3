/*
 * Renders the current slot's table into page files under the data folder's "pages" folder and
 * turns the result into what the preview shows. beginRender prepares the transform job, or gives
 * nullopt when the trust check holds the run back. ranRender writes and measures the page, and may
 * run on any thread. finishRender reports failures and builds the RenderOutcome with the page's
 * path, address and caption. renderGenerated chains these on one thread, and PageFilesLease's lock
 * file decides which process may delete the page files.
 */
#include "generator/preview_render.h"

#include "documents/settings_files.h"
#include "documents/text_files.h"
#include "documents/trusted_folders.h"
#include "documents/workspace.h"
#include "generator/side_files.h"
#include "platform/pages/page_url.h"
#include "platform/ui/ui_services.h"

#include <QDir>
#include <QFileInfo>
#include <array>

namespace {

// How often each slot forgot its document: a part of the name its document is kept under.
std::array<unsigned, maxTables> &forgottenSources()
{
    // One zero-started count per slot, made on first use; callers must pass a slot from 0 to
    // maxTables - 1, as nothing checks the index.
    static std::array<unsigned, maxTables> counts{};
    return counts;
}

// The name under which a worker keeps the slot's parsed XML document between renders.
QString keptSourceName(int slot)
{
    // For example, slot 2 after one forgetXmlSource gives "table 2, 1", so the next job carries a
    // name no earlier render of that slot used.
    return QStringLiteral("table %1, %2").arg(slot).arg(forgottenSources()[size_t(slot)]);
}

} // namespace

QString pagesFolder() { return dataFolderPath() + QStringLiteral("/pages"); }

PageFilesLease::PageFilesLease() : lock(pagesFolder() + QStringLiteral("/.lock"))
{
    QDir().mkpath(pagesFolder());
    lock.setStaleLockTime(0); // held for as long as its process runs, however long
    // tryLock without a timeout returns at once. When another process holds the lock, nothing is
    // removed here, and the destructor removes nothing either, since isLocked stays false.
    if (lock.tryLock())
        removePageFiles();
}

PageFilesLease::~PageFilesLease()
{
    if (lock.isLocked())
        removePageFiles();
}

void PageFilesLease::removePageFiles()
{
    QDir folder(pagesFolder());
    // System and Hidden also match hidden .html files; the lock file itself never matches
    // "*.html".
    for (const QString &name : folder.entryList({QStringLiteral("*.html")},
                                                QDir::Files | QDir::System | QDir::Hidden))
        folder.remove(name);
}

QString previewPagePath(int slot)
{
    // Page files are numbered from 1: slot 0 gives browser-1.html.
    return pagesFolder() + QStringLiteral("/browser-%1.html").arg(slot + 1);
}

QString windowPagePath(int slot)
{
    return pagesFolder() + QStringLiteral("/preview-%1.html").arg(slot + 1);
}

QString pageAddress(const QString &pageFile, const TableTrust &trust)
{
    return pageUrl(pageFile, QFileInfo(workspace().current().xmlFile()).absolutePath(),
                   trust.restricted, {trust.folder})
        .toString();
}

QString previewCaption()
{
    const TableDocument &doc = workspace().current();
    return QStringLiteral("Web page from: ") + doc.xmlFile() + QStringLiteral(" [using ") +
           doc.xsltProcessorUsed + u']';
}

RenderOutcome runHeldBackOutcome(const HeldBack &heldBack)
{
    RenderOutcome outcome;
    outcome.status = heldBackStatus(heldBack);
    outcome.heldBack = heldBack;
    return outcome;
}

void forgetXmlSource(int slot) { ++forgottenSources()[size_t(slot)]; }

std::optional<TransformJob> beginRender(RunTrust asked, HeldBack &heldBack)
{
    getXSLFile();
    const TableDocument &doc = workspace().current();
    TransformJob job = prepareTransform(doc.xmlFile(), doc.xslGenerated, asked);
    // heldBack is written only when the job is refused; on success the caller's value is left as
    // it was.
    if (job.heldBack.any()) {
        heldBack = job.heldBack;
        return std::nullopt;
    }
    // Only the built-in transform gets a kept name; a plug-in job keeps no parsed document.
    if (!job.plugIn)
        job.keptAs = keptSourceName(workspace().curTable);
    return job;
}


namespace {

QStringList writePageFiles(const QByteArray &page, int slot, bool forWindow, bool forBrowser)
{
    QStringList paths;
    if (forWindow)
        paths.append(windowPagePath(slot));
    if (forBrowser)
        paths.append(previewPagePath(slot));
    QStringList unwritten;
    // Failures are only collected here, because this may run off the user-interface thread;
    // finishRender reports them.
    QDir().mkpath(pagesFolder());
    for (const QString &path : paths)
        if (!writeFileBytes(path, page, FileLasting::Temporary))
            unwritten.append(path);
    return unwritten;
}

} // namespace

RanRender ranRender(TransformResult result, int slot, bool forWindow, bool forBrowser)
{
    RanRender ran{std::move(result), {}, {}};
    ran.unwritten = writePageFiles(ran.result.html, slot, forWindow, forBrowser);
    // The page is measured even when no file could be written.
    ran.page = measurePage(ran.result.html);
    return ran;
}

RenderOutcome finishRender(const RanRender &ran, bool forWindow, const TableTrust &trust)
{
    if (!ran.result.message.isEmpty())
        ui().message(ran.result.message);
    for (const QString &path : ran.unwritten)
        reportWriteFailure(path);
    RenderOutcome outcome;
    outcome.trust = trust;
    // A run that is not restricted leaves heldBack at its default.
    if (trust.restricted)
        outcome.heldBack = {.folder = trust.folder, .fileReads = ran.result.readsRefused};
    outcome.page = ran.page;
    // A page too big to show stays with rendered false and gets no path, address or caption.
    if (!showablePage(outcome.page)) {
        outcome.status = tooBigPageStatus(outcome.page);
        return outcome;
    }
    outcome.rendered = true;
    const int slot = workspace().curTable;
    outcome.pagePath = forWindow ? windowPagePath(slot) : previewPagePath(slot);
    outcome.pageUrl = pageAddress(outcome.pagePath, trust);
    if (forWindow)
        workspace().lastHighlightedColumn.clear(); // the new page carries no outline
    outcome.caption = previewCaption();
    return outcome;
}

TransformResult renderGenerated(RunTrust asked, bool forWindow, RenderOutcome &outcome)
{
    HeldBack heldBack;
    const std::optional<TransformJob> job = beginRender(asked, heldBack);
    if (!job) {
        outcome = runHeldBackOutcome(heldBack);
        // Held back: an unsuccessful result with no bytes, whose message is the notice.
        return {false, QByteArray(), heldBackNotice(outcome.heldBack)};
    }
    // forWindow and !forWindow together mean that exactly one of the two page files is written.
    const RanRender ran = ranRender(runTransformJob(*job), workspace().curTable, forWindow, !forWindow);
    outcome = finishRender(ran, forWindow, job->trust);
    return ran.result;
}
