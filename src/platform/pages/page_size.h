#pragma once

#include <QByteArray>
#include <QString>

// How big a page is for the browser that shows it: its bytes and its table rows. The
// browser keeps the elements of a page, and what it lays out of them, in a heap of its own
// that holds up to 4 GB in pages of memory the system counts against a limit per process;
// laying out a table of some 140,000 rows of six text columns takes that whole heap, and the
// browser's page process ends.
struct PageSize {
    qint64 bytes = 0;
    qint64 tableRows = 0; // start tags of table rows, of every table in the page
};

PageSize measurePage(const QByteArray &page);
// Whether the browser shows a page that big: the largest pages measured to load every time
// in the preview, with room to spare.
bool showablePage(const PageSize &size);
// "67.3 MB with 150000 table rows".
QString describePage(const PageSize &size);
// The status of a page not shown because it is too big.
QString tooBigPageStatus(const PageSize &size);
