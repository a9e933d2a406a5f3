#pragma once

#include <QObject>
#include <QTimer>

class QWebEnginePage;

// The memory mappings a process holds (the lines of /proc/PID/maps); 0 when it is gone.
int memoryMappings(qint64 pid);

// The mappings at which a page process ends.
int pageMappingLimit();

// Whether a page process holds what a big page left behind: the browser frees a page's heap
// some time after the page is gone, and a big page laid out beside it would reach the limit
// on the process's mappings. A process that laid out no big page holds some hundreds.
bool holdsABigPage(qint64 pid);

// Watches the page process of a page while it loads and lays out what it has loaded: the
// browser's heap takes two memory mappings for each of its pages, and the process ends when
// the system's limit on a process's mappings (or the heap's own bound) is reached. Says so a
// little before it is: "nearLimit", once per load.
class PageProcessWatch final : public QObject {
    Q_OBJECT
public:
    // limit: the mappings at which the page's process ends (the system's limit, unless a
    // test says otherwise).
    explicit PageProcessWatch(QWebEnginePage *page, int limit = pageMappingLimit());

signals:
    void nearLimit();

private:
    void check();
    void counted(int mappings, quint64 load);
    void loadEnded();

    QWebEnginePage *page;
    QTimer timer;
    int limit;
    quint64 loads = 0; // loads started, so that an old load's answer ends no newer watch
    bool counting = false; // a count of the mappings is being taken
};
