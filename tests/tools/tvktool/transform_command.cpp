// tvktool transform T.tvk [--production] [--rows-index I] [--restricted]: generates the
// table's stylesheet, runs the table's processor (built-in or its plug-in command line)
// over its XML document and prints the page; with --production the page goes out while the
// transform writes it, and a run that fails after part of it went out leaves that part on
// standard output, its failure on stderr. Without --production it renders as the preview
// does: the side files and the page file are written too. The table runs trusted, since
// whoever names it chose to run it; --restricted runs it as a table of a folder that is not
// trusted. A failure goes to stderr with exit status 1.
#include "documents/trusted_folders.h"
#include "documents/workspace.h"
#include "generate_options.h"
#include "generator/preview_render.h"
#include "generator/transform.h"
#include "platform/files/standard_descriptors.h"
#include "tvktool_commands.h"

#include <QFile>
#include <QTextStream>

#include <unistd.h>

namespace {

// The page goes to standard output while the transform writes it.
TransformResult productionRun(const TableDocument &doc, RunTrust trust)
{
    TransformJob job = prepareTransform(doc.xmlFile(), doc.xslGenerated, trust);
    job.limits.pageSink = STDOUT_FILENO;
    return runTransformJob(job);
}

} // namespace

int transformCommand(const QStringList &arguments)
{
    QStringList args = arguments;
    const RunTrust trust =
        args.removeAll(QStringLiteral("--restricted")) ? RunTrust::Restricted : RunTrust::Trusted;
    const std::optional<GenerateOptions> options = parseGenerateOptions(args);
    if (!options) {
        QTextStream(stderr) << "usage: tvktool transform T.tvk [--production] [--rows-index 0-4] "
                               "[--restricted]\n";
        return 2;
    }
    if (standardOutputWasClosed()) {
        QTextStream(stderr) << "Standard output is closed: the page has nowhere to go.\n";
        return 1;
    }
    if (!loadTable(*options))
        return 1;
    // The stylesheet is generated as it runs: restricted, it calls no table outside its folder.
    const RunTrustScope trustDecided(trust);
    generate(options->production);
    // A preview run shows a failure through the tool's messages, on stderr.
    const TableDocument &doc = workspace().current();
    RenderOutcome preview;
    const TransformResult result = options->production ? productionRun(doc, trust)
                                                       : renderGenerated(trust, true, preview);
    if (!result.ok) {
        // A plug-in that could not run says why in place of the page.
        if (options->production || result.message.isEmpty() || !preview.rendered)
            QTextStream(stderr) << (result.message.isEmpty() ? QString::fromUtf8(result.html) : result.message)
                                << '\n';
        return 1;
    }
    QFile out;
    out.open(stdout, QIODevice::WriteOnly);
    out.write(result.html);
    return 0;
}
