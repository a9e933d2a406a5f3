// tvktool generate T.tvk [--production] [--rows-index I]: prints the table's stylesheet
// as the generator stores it.
#include "documents/workspace.h"
#include "generate_options.h"
#include "tvktool_commands.h"

#include <QTextStream>

int generateCommand(const QStringList &args)
{
    const std::optional<GenerateOptions> options = parseGenerateOptions(args);
    if (!options) {
        QTextStream(stderr) << "usage: tvktool generate T.tvk [--production] [--rows-index 0-4]\n";
        return 2;
    }
    const std::optional<GenerationOutcome> outcome = loadAndGenerate(*options);
    // Status 1 here means the table file could not be read; the loader has already written its
    // message.
    if (!outcome)
        return 1;
    // The stylesheet is printed before the indentation check, so a run whose re-indent failed
    // still prints the generated text and then exits with status 1, the reason on stderr.
    QTextStream(stdout) << workspace().current().xslGenerated << '\n';
    if (!outcome->indented) {
        QTextStream(stderr) << "The stylesheet was not re-indented: "
                            << outcome->error << '\n';
        return 1;
    }
    return 0;
}
