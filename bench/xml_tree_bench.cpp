// The XML document window's tree over a large document: a 50 MB document of 1M tree
// nodes parsed and shown, and a node of 100,000 children expanded. Runs offscreen.
#include "designer/gui/xml_document_window.h"
#include "designer/xml_tree_model.h"
#include "designer/xml_tree_parser.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// One temporary folder serves the whole run. It is a function-local static, made on the first call
// and removed when the program exits, and it holds both generated documents.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Rows of five tree nodes (the row, its attribute and three elements with text).
QString writeRows(const QString &name, int rows, int descriptionLength)
{
    const QString path = folder().filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // Each row's desc text is descriptionLength 'd' bytes. The large document has 200,000 rows of
    // 195 bytes, which is 39,000,000 bytes of text before any markup. The wide document has empty
    // desc elements.
    const QByteArray description(descriptionLength, 'd');
    file.write("<rows>\n");
    for (int row = 0; row < rows; ++row) {
        const QByteArray n = QByteArray::number(row);
        file.write("  <row id=\"" + n + "\"><name>Item " + n + "</name><price>12.50</price><desc>" +
                   description + "</desc></row>\n");
    }
    file.write("</rows>\n");
    return path;
}

// Reads /proc/self/status, so it works on Linux only. It finds the line that starts with the field
// and returns its first number, in kB. For "VmRSS:\t  12345 kB", the part after the name trims to
// "12345 kB", and its first space-separated token gives 12345. It returns 0 if the field is absent
// or the file can't be read.
qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The tree view shows the model with its document node expanded.
void show(XmlTreeWidget &view, XmlTreeModel &model)
{
    view.setModel(&model);
    view.resize(600, 800);
    view.show();
    view.expand(model.indexOf(XmlTree::documentNode));
}

void BM_LoadAndShowMillionNodes(benchmark::State &state)
{
    // Static, so the 200,000-row file is written once however many times the benchmark function is
    // entered.
    static const QString path = writeRows("large.xml", 200000, 195);
    const double fileMiB = double(QFile(path).size()) / (1 << 20);
    double treeMiB = 0;
    for (auto _ : state) {
        // The resident-set growth covers parsing, the model and the shown view together. All three
        // are destroyed at the end of each iteration, so treeMiB keeps only the last iteration's
        // growth.
        const qint64 before = statusKiB("VmRSS:");
        XmlTreeParse parsed = parseNow(xmlDocumentGate(path), path);
        XmlTreeModel model;
        model.setTree(parsed.tree);
        XmlTreeWidget view;
        show(view, model);
        // Lets the view lay out and paint before memory is read, so the measurement includes the
        // shown rows.
        QApplication::processEvents();
        treeMiB = double(statusKiB("VmRSS:") - before) / 1024;
        state.counters["nodes"] = parsed.tree->nodeCount();
    }
    state.counters["file_MiB"] = fileMiB;
    state.counters["rss_growth_MiB"] = treeMiB;
    // VmHWM is the peak resident set since the process started, so it includes all earlier
    // benchmarks and iterations.
    state.counters["peak_rss_MiB"] = double(statusKiB("VmHWM:")) / 1024;
}
BENCHMARK(BM_LoadAndShowMillionNodes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExpandHundredThousandChildren(benchmark::State &state)
{
    static const QString path = writeRows("wide.xml", 100000, 0);
    const XmlTreeParse parsed = parseNow(xmlDocumentGate(path), path);
    XmlTreeModel model;
    model.setTree(parsed.tree);
    XmlTreeWidget view;
    show(view, model);
    // The first child of the document node, whose 100,000 row children are expanded each
    // iteration.
    const QModelIndex rows = model.index(0, 0, model.indexOf(XmlTree::documentNode));
    for (auto _ : state) {
        view.expand(rows);
        QApplication::processEvents();
        // Collapsing runs outside the timed part, so each iteration times only the expand and the
        // events it causes.
        state.PauseTiming();
        view.collapse(rows);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["children"] = model.rowCount(rows);
}
BENCHMARK(BM_ExpandHundredThousandChildren)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
