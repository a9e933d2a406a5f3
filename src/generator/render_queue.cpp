/*
 * Runs preview renders for the table slots on a thread pool, with at most one render in flight per
 * slot, merging requests that arrive meanwhile. request adds the asked targets (Window, Browser)
 * to the slot's waiting mask and posts start through the event loop. start generates the
 * stylesheet, begins the render and hands the job to a worker, which transforms, writes and
 * measures the page, then posts finished back. finished drops results whose ticket has changed or
 * which newer requests superseded; otherwise it finishes the render and delivers it. A plug-in
 * stylesheet file is read by one run at a time, and other slots wait for that run to end.
 */
#include "generator/render_queue.h"

#include "documents/trusted_folders.h"
#include "documents/views/preview_view.h"
#include "documents/workspace.h"
#include "generator/xsl_generator.h"
#include "platform/ui/ui_services.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <algorithm>
#include <utility>

RenderQueue::RenderQueue()
{
    // Runs are independent (each has its own error capture and bounds), and a slot has at
    // most one in flight: tables render side by side.
    workers.setMaxThreadCount(std::max(2, QThread::idealThreadCount() / 2));
}

// Blocks until every running transform returns.
RenderQueue::~RenderQueue() { stopAll(); }

void RenderQueue::request(Target target)
{
    const int slot = workspace().curTable;
    SlotState &state = states[size_t(slot)];
    // A Window request followed by a Browser request before start runs gives both bits and a
    // single render.
    state.waiting |= target;
    if (state.stopper)
        state.stopper->requestStop(); // superseded: its page would never be shown
    queueStart(slot);
}

void RenderQueue::queueStart(int slot)
{
    SlotState &state = states[size_t(slot)];
    // startQueued keeps at most one posted start per slot; a slot in flight is queued again by
    // finished.
    if (state.startQueued || state.inFlight || !state.waiting)
        return;
    state.startQueued = true;
    QMetaObject::invokeMethod(
        this, [this, slot] { start(slot); }, Qt::QueuedConnection);
}

void RenderQueue::stop(int slot)
{
    SlotState &state = states[size_t(slot)];
    state.waiting = 0;
    // The changed ticket makes finished drop the result of the run now in flight.
    ++state.ticket;
    if (state.stopper)
        state.stopper->requestStop(); // nobody will see its page
}

void RenderQueue::stopAll()
{
    for (int slot = 0; slot < maxTables; ++slot)
        stop(slot);
    // Waits without a timeout; completions the workers posted can still arrive afterwards and will
    // find the tickets changed.
    workers.waitForDone();
}

void RenderQueue::forget(int slot)
{
    stop(slot);
    // The next render also parses the XML document afresh.
    forgetXmlSource(slot);
}

bool RenderQueue::busy(int slot) const
{
    const SlotState &state = states[size_t(slot)];
    return state.waiting || state.inFlight;
}

void RenderQueue::waitIdle()
{
    // finished is delivered through the event loop, so events must be processed for inFlight to
    // clear; this polls in 10 ms steps.
    while (std::any_of(states.begin(), states.end(),
                       [](const SlotState &s) { return s.waiting || s.inFlight; })) {
        workers.waitForDone(10);
        QCoreApplication::processEvents();
    }
}

void RenderQueue::start(int slot)
{
    SlotState &state = states[size_t(slot)];
    state.startQueued = false;
    // The slot may have gone busy, or been stopped, since this start was posted.
    if (state.inFlight || !state.waiting)
        return;
    const CurTableGuard onSlot(slot);
    const QString pluginFile = pluginStylesheetPath();
    // waiting stays set; startHeldBack queues this slot again when the reading run ends.
    if (pluginFileInUse(pluginFile))
        return; // starts when the run reading that file ends
    const int targets = state.waiting;
    // Cleared before the work, so requests made during the run set fresh bits.
    state.waiting = 0;
    const RunTrustScope trustDecided(RunTrust::ByFolder);
    generateXSLCode(false);
    HeldBack heldBack;
    std::optional<TransformJob> job = beginRender(RunTrust::ByFolder, heldBack);
    if (!job) {
        deliver(slot, targets, runHeldBackOutcome(heldBack));
        return;
    }
    state.inFlight = targets;
    // Empty for built-in jobs, which pluginFileInUse then ignores.
    state.pluginFile = job->plugIn ? pluginFile : QString();
    state.stopper = std::make_shared<XsltStopToken>();
    job->limits.stopToken = state.stopper.get();
    ++started;
    const unsigned ticket = state.ticket;
    // A completion posted after the queue is gone does nothing.
    QPointer<RenderQueue> self(this);
    workers.start([self, slot, ticket, targets, job = std::move(*job), token = state.stopper] {
        TransformResult result = runTransformJob(job);
        // A page nobody will see is neither written nor measured (a big page takes a while).
        const RanRender ran = token->stopRequested()
                                  ? RanRender{std::move(result), {}, {}}
                                  : ranRender(std::move(result), slot, targets & Window,
                                              targets & Browser);
        QMetaObject::invokeMethod(
            self.get(),
            [self, slot, ticket, targets, ran, trust = job.trust] {
                if (self)
                    self->finished(slot, ticket, targets, ran, trust);
            },
            Qt::QueuedConnection);
    });
}

bool RenderQueue::pluginFileInUse(const QString &file) const
{
    // An empty file name never counts as in use.
    return !file.isEmpty() && std::any_of(states.begin(), states.end(), [&](const SlotState &s) {
               return s.pluginFile == file;
           });
}

void RenderQueue::startHeldBack(int finishedSlot)
{
    for (int other = 0; other < maxTables; ++other)
        if (other != finishedSlot)
            queueStart(other);
}

void RenderQueue::finished(int slot, unsigned ticket, int targets, const RanRender &ran,
                           const TableTrust &trust)
{
    SlotState &state = states[size_t(slot)];
    state.inFlight = 0;
    state.stopper.reset();
    // Cleared before startHeldBack, so pluginFileInUse no longer sees this run's file.
    if (!std::exchange(state.pluginFile, QString()).isEmpty())
        startHeldBack(slot);
    if (ticket != state.ticket) {
        queueStart(slot); // the slot forgot it; a render asked for since may start now
        return;
    }
    if (state.waiting) {
        // Superseded: the newer render takes over whatever this one was for.
        state.waiting |= targets;
        queueStart(slot);
        return;
    }
    const CurTableGuard onSlot(slot);
    deliver(slot, targets, finishRender(ran, targets & Window, trust));
}

// The window also gets a refused or too-big outcome when only the browser asked, so the status
// line says why nothing opened.
void RenderQueue::deliver(int slot, int targets, const RenderOutcome &outcome)
{
    // A render refused before it started says why in the preview's status line.
    if ((targets & Window) || !outcome.rendered)
        if (PreviewView *preview = workspace().views[size_t(slot)].result)
            preview->showRendered(outcome);
    if ((targets & Browser) && outcome.rendered)
        ui().openInBrowser(pageAddress(previewPagePath(slot), outcome.trust), outcome.caption);
}

RenderQueue &renderQueue()
{
    // Made on first call; at program exit its destructor stops every slot and waits for the
    // workers.
    static RenderQueue queue;
    return queue;
}
