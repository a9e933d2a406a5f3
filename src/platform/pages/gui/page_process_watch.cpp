#include "platform/pages/gui/page_process_watch.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QThreadPool>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <algorithm>
#include <utility>

// The system's limit on a process's mappings, and the heap's own: 4 GB in pages of 128 KB
// at two mappings each, and the mappings of the process's code beside them.
int pageMappingLimit()
{
    QFile setting(QStringLiteral("/proc/sys/vm/max_map_count"));
    const int system = setting.open(QIODevice::ReadOnly) ? setting.readAll().trimmed().toInt() : 0;
    constexpr qint64 heapPages = (qint64(4) << 30) / (128 << 10);
    constexpr int heapBound = int(2 * heapPages) + 2000;
    return system > 0 ? std::min(system, heapBound) : heapBound;
}

namespace {

// How often the mappings are counted, and how many short of the limit the watch speaks:
// laying out a big table takes up to some 6,000 more each second.
constexpr int checkMs = 200;
constexpr int margin = 4000;

} // namespace

int memoryMappings(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (pid <= 0 || !maps.open(QIODevice::ReadOnly))
        return 0;
    int lines = 0;
    char block[1 << 16];
    for (qint64 read; (read = maps.read(block, sizeof block)) > 0;)
        lines += int(std::count(block, block + read, '\n'));
    return lines;
}

bool holdsABigPage(qint64 pid)
{
    return memoryMappings(pid) > pageMappingLimit() / 8;
}

PageProcessWatch::PageProcessWatch(QWebEnginePage *page, int limit)
    : QObject(page), page(page), limit(limit)
{
    timer.setInterval(checkMs);
    connect(&timer, &QTimer::timeout, this, &PageProcessWatch::check);
    connect(page, &QWebEnginePage::renderProcessTerminated, &timer, &QTimer::stop);
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &loading) {
        if (loading.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
            ++loads;
            timer.start();
        } else {
            loadEnded();
        }
    });
}

// A big page's process holds tens of thousands of mappings, whose list takes the system
// milliseconds to write out: it is read off the user-interface thread, one count at a time.
void PageProcessWatch::check()
{
    if (std::exchange(counting, true))
        return;
    QThreadPool::globalInstance()->start(
        [watch = QPointer(this), pid = page->renderProcessPid(), load = loads] {
            const int mappings = memoryMappings(pid);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [watch, mappings, load] {
                    if (watch)
                        watch->counted(mappings, load);
                },
                Qt::QueuedConnection);
        });
}

void PageProcessWatch::counted(int mappings, quint64 load)
{
    counting = false;
    if (load != loads || !timer.isActive() || mappings < limit - margin)
        return;
    timer.stop();
    emit nearLimit();
}

// The page is laid out once its process answers after the load: till then the watch goes on.
void PageProcessWatch::loadEnded()
{
    const quint64 load = loads;
    page->runJavaScript(QStringLiteral("document.body && document.body.offsetHeight"),
                        QWebEngineScript::ApplicationWorld,
                        [watch = QPointer(this), load](const QVariant &) {
                            if (watch && watch->loads == load)
                                watch->timer.stop();
                        });
}
