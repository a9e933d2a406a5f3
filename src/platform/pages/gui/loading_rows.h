#pragma once

class QWebEnginePage;

// Laying out a table of many rows takes the browser a lot of memory, which it frees only
// once it has done: laid out again and again while its rows are read, a big table ends the
// browser's page process. So while a page is read, the rows of its tables past
// the first thousand are kept out of layout; the first rows show as soon as they are read,
// and the table is laid out whole once, when it has been read (or its loading has ended
// otherwise).

// For every page the page shows from now on.
void holdRowsWhileLoading(QWebEnginePage *page);
// Lays out the rows held out of the page shown, if any are: call when its loading ends.
void showHeldRows(QWebEnginePage *page);
