#include "platform/pages/gui/page_replacement.h"

#include "platform/pages/gui/page_dialogs.h"
#include "platform/pages/gui/page_process_watch.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <csignal>
#include <unistd.h>
#include <utility>

namespace {

// How long a page has to answer before the program takes it for busy.
constexpr int answerWaitMs = 2000;

// The program's watch over one page; a child of the page.
class RendererWatch final : public QObject {
    Q_OBJECT
public:
    explicit RendererWatch(QWebEnginePage *page);

    QWebEnginePage *page() const { return static_cast<QWebEnginePage *>(parent()); }
    void replaceWith(const QUrl &url);
    void endRendererFor(const QUrl &url);

private:
    void showNext();
    void loadNext();
    void endRenderer();
    void rendererEnded();

    QUrl next;            // the address to show once the page answers or its renderer has ended
    bool pending = false; // next waits to be shown
    bool ending = false;  // the program ends the page's renderer process
    quint64 probes = 0;
    QTimer answerWait;
    QTimer stopWait; // for the end of a load stopped so that the next one is one of its own
};

QList<QPointer<RendererWatch>> &watches()
{
    static QList<QPointer<RendererWatch>> all;
    return all;
}

RendererWatch *watchOf(QWebEnginePage *page)
{
    auto *watch = page->findChild<RendererWatch *>(QString(), Qt::FindDirectChildrenOnly);
    return watch ? watch : new RendererWatch(page);
}

RendererWatch::RendererWatch(QWebEnginePage *page) : QObject(page)
{
    watches().removeAll(nullptr);
    watches().append(this);
    answerWait.setSingleShot(true);
    answerWait.setInterval(answerWaitMs);
    connect(&answerWait, &QTimer::timeout, this, &RendererWatch::endRenderer);
    stopWait.setSingleShot(true);
    stopWait.setInterval(answerWaitMs);
    connect(&stopWait, &QTimer::timeout, this, &RendererWatch::loadNext);
    connect(page, &QWebEnginePage::renderProcessTerminated, this, &RendererWatch::rendererEnded);
}

// A page process that holds what a big page left behind is ended first, so that the next page
// is laid out in a new one: the same big page shown again fits there every time.
void RendererWatch::replaceWith(const QUrl &url)
{
    if (holdsABigPage(page()->renderProcessPid())) {
        endRendererFor(url);
        return;
    }
    holdPageDialogs(page());
    next = url;
    pending = true;
    if (ending)
        return; // shown once the renderer has ended
    if (page()->renderProcessPid() <= 0) {
        showNext();
        return;
    }
    const quint64 probe = ++probes;
    answerWait.start();
    page()->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                          [watch = QPointer(this), probe](const QVariant &) {
                              if (watch && watch->probes == probe && watch->answerWait.isActive()) {
                                  watch->answerWait.stop();
                                  watch->showNext();
                              }
                          });
}

void RendererWatch::endRendererFor(const QUrl &url)
{
    holdPageDialogs(page());
    next = url;
    pending = true;
    ++probes; // an answer on its way shows nothing
    answerWait.stop();
    if (!ending)
        endRenderer();
}

void RendererWatch::showNext()
{
    if (!pending)
        return; // shown already, on an end it waited for more than once
    if (!page()->isLoading()) {
        loadNext();
        return;
    }
    // The engine would take a load begun now for a part of the one still underway, telling
    // of neither start nor end of its own: the one underway ends first, or is left to end
    // by itself when its stop tells of no end within the wait.
    if (stopWait.isActive())
        return;
    connect(page(), &QWebEnginePage::loadFinished, this, &RendererWatch::loadNext,
            Qt::SingleShotConnection);
    stopWait.start();
    page()->triggerAction(QWebEnginePage::Stop);
}

void RendererWatch::loadNext()
{
    stopWait.stop();
    if (!pending)
        return;
    pending = false;
    allowPageDialogs(page());
    page()->load(std::exchange(next, QUrl()));
}

// Ends the busy page's renderer process; every page that ran in it comes back once it has
// ended, the busy one with its new address. While another page's dialog runs no page
// answers, so the wait starts again.
void RendererWatch::endRenderer()
{
    if (pageDialogRunning()) {
        answerWait.start();
        return;
    }
    const qint64 pid = page()->renderProcessPid();
    if (pid <= 0 || pid == getpid()) {
        showNext();
        return;
    }
    QList<RendererWatch *> sharing;
    for (const QPointer<RendererWatch> &watch : std::as_const(watches()))
        if (watch && watch->page()->renderProcessPid() == pid)
            sharing.append(watch);
    for (RendererWatch *watch : sharing)
        watch->ending = true;
    if (::kill(pid_t(pid), SIGKILL) != 0) {
        for (RendererWatch *watch : sharing)
            watch->ending = false;
        showNext();
    }
}

void RendererWatch::rendererEnded()
{
    if (!std::exchange(ending, false))
        return;
    if (pending)
        showNext();
    else
        page()->triggerAction(QWebEnginePage::Reload);
}

} // namespace

void replacePage(QWebEnginePage *page, const QUrl &url) { watchOf(page)->replaceWith(url); }

void endPageProcess(QWebEnginePage *page, const QUrl &url)
{
    watchOf(page)->endRendererFor(url);
}

void watchRenderer(QWebEnginePage *page) { watchOf(page); }

#include "page_replacement.moc"
